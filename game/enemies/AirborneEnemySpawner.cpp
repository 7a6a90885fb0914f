/*
 * Lowers a craft straight down from where it hangs to the ground, then gives control back to its
 * navigation agent. Land has PrepareLanding switch the agent off and fix both end points, then
 * stamps the start time. Each physics step turns the time passed into a point on that line, and
 * the last one calls Landed, which restores the agent, drops the thruster bodies and tells the
 * subscribers. A start time of zero or more marks a running descent, so it is set only once
 * PrepareLanding has succeeded.
 */
#include "game/enemies/AirborneEnemySpawner.h"

#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

using engine::Vector3;

void AirborneEnemySpawner::OnCreate() {
    _navigationAgent = gameObject().GetComponentInParent<engine::NavMeshAgent>(true);
    for (IOnLandedSubscriber* s : gameObject().GetComponentsInChildren<IOnLandedSubscriber>(true))
        _onLandedSubscribers.emplace_back(s);
    // The agent may sit on a parent, and then that parent must move; moving this object would
    // shift only the child.
    _targetTransform = _navigationAgent ? &_navigationAgent->transform() : &transform();
}

void AirborneEnemySpawner::OnStart() {
    if (_landOnStart) Land();
}

void AirborneEnemySpawner::Land() {
    // A second call would take the agent off again for good: a landed or landing craft stays so.
    if (_hasLanded || isLanding()) return;
    if (!PrepareLanding()) return;
    _landingStartTime = engine::Time::time();
    if (engine::AudioSource* audio = _thrustersAudioSource.get()) {
        audio->loop = true;
        audio->Play();
    }
}

bool AirborneEnemySpawner::PrepareLanding() {
    engine::Transform* target = _targetTransform.get();
    if (!target) return false;
    _startPosition = target->position();
    engine::NavMeshAgent* agent = _navigationAgent.get();
    float endHeight = 0.0f;
    bool found = false;
    if (agent) {
        // Flags are saved only from an enabled agent. A failed attempt leaves the agent off with
        // both flags cleared, and a later attempt must not save those cleared values.
        if (agent->enabled()) {
            _agentUpdatesPosition = agent->updatePosition;
            _agentUpdatesRotation = agent->updateRotation;
        }
        agent->SetEnabled(false);
        agent->updatePosition = false;
        agent->updateRotation = false;
        engine::NavMeshHit hit;
        // Only the height of the sampled point is used, so the descent stays vertical even if that
        // point lies to the side. A hit at height 2 with a base offset of 0.5 ends the descent at
        // 2.5.
        if (engine::NavMesh::SamplePosition(_startPosition, 500.0f, engine::NavMesh::AllAreas, hit)) {
            endHeight = hit.position.y + agent->baseOffset;
            found = true;
        } else {
            engine::Log::Error("The AirborneEnemySpawner object is not placed above the NavMesh.",
                               &gameObject());
        }
    }
    // Reached without an agent, or when the navmesh gave no point: a ray straight down looks for a
    // collider instead.
    if (!found) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(_startPosition, Vector3(0, -1, 0), hit, 1000.0f,
                                      engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
            SetEnabled(false);
            return false;
        }
        endHeight = hit.point.y + (agent ? agent->baseOffset : 0.0f);
    }
    _endPosition = Vector3(_startPosition.x, endHeight, _startPosition.z);
    return true;
}

void AirborneEnemySpawner::OnPhysicsStep() {
    if (!isLanding()) return;
    engine::Transform* target = _targetTransform.get();
    if (!target) return;
    // The landing ends with the normalised time, whatever the curve's last value; a duration
    // of 0 lands at the first step.
    const float t =
        _landingDuration > 0.0f
            ? engine::Mathf::Clamp01((engine::Time::time() - _landingStartTime) / _landingDuration)
            : 1.0f;
    target->SetPosition(engine::Lerp(_startPosition, _endPosition, _landingCurve.Evaluate(t)));
    if (!_thrusters.empty() && _thrustersStoppingDistance > 0.0f) {
        // Measured after this step's move. With a stopping distance of 100 and 40 left, the share
        // is 0.4 for both flame length and volume; below 10 the effects and the sound stop.
        const float d = engine::Magnitude(_endPosition - target->position());
        if (d < _thrustersStoppingDistance) {
            const float share = d / _thrustersStoppingDistance;
            for (const Thruster& thruster : _thrusters) {
                engine::ParticleSystem* effect = thruster.particleSystem.get();
                if (!effect) continue;
                engine::Transform& et = effect->transform();
                const Vector3 scale = et.localScale();
                // The share replaces the z scale instead of multiplying it, so repeating this
                // every step does not compound.
                et.SetLocalScale(Vector3(scale.x, scale.y, share));
                if (share < 0.1f) effect->Stop(true);
            }
            if (engine::AudioSource* audio = _thrustersAudioSource.get()) {
                audio->volume = share;
                if (share < 0.1f) audio->Stop();
            }
        }
    }
    if (t >= 1.0f) {
        // Cleared before Landed, so subscribers already see isLanding as false. The exact end
        // position is then set because the curve need not finish at 1.
        _landingStartTime = -1.0f;
        target->SetPosition(_endPosition);
        Landed();
    }
}

void AirborneEnemySpawner::Landed() {
    _hasLanded = true;
    // The agent takes back what it drove before (a stepper-driven enemy's agent drives nothing).
    if (engine::NavMeshAgent* agent = _navigationAgent.get()) {
        // Both flags go back before the agent is enabled, so it does not start with the cleared
        // ones.
        agent->updatePosition = _agentUpdatesPosition;
        agent->updateRotation = _agentUpdatesRotation;
        agent->SetEnabled(true);
    }
    const int debris = engine::LayerMask::NameToLayer("Debris");
    for (const Thruster& thruster : _thrusters) {
        engine::Rigidbody* body = thruster.rigidbody.get();
        if (!body) continue;
        body->transform().SetParent(nullptr, true);
        body->SetIsKinematic(false);
        if (debris >= 0) TransformHelper::SetLayerR(&body->gameObject(), debris);
    }
    for (const auto& subscriber : _onLandedSubscribers)
        if (IOnLandedSubscriber* s = subscriber.get()) s->OnLanded();
}

}  // namespace game
