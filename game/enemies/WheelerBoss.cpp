/*
 * Runs a boss that stops and dies from slows. OnCreate caches the sibling components, silences the
 * particles and checks the set-up. While the boss lives, OnFrame crushes enemies, tests for the
 * slow-to-death condition and fits rotor emission and particles to the forward speed share, and
 * OnPhysicsStep turns the rotors. OnKilled then hands the body from navigation to physics, and
 * _isAlive ends the two step methods' work.
 */
#include "game/enemies/WheelerBoss.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/combat/StatusEffectAggregators.h"
#include "game/enemies/EnemyModule.h"

namespace game {

// Time-limited slows are left out because they wear off. With slows of 0.5 and 0.25 without a
// limit and a third of 0.3 with one, the sum is 0.75. An empty ref casts to null and is skipped.
float WheelerBoss::PermanentSlowOnModulesKilled() const {
    float sum = 0.0f;
    for (EnemyModule* module : gameObject().GetComponentsInChildren<EnemyModule>(true))
        for (const auto& ref : module->ownerStatusEffectsOnKilled)
            if (const auto* slow = dynamic_cast<const StatusEffectSlowMovement*>(ref.get());
                slow && !slow->hasTimeLimit())
                sum += slow->percentage();
    return sum;
}

void WheelerBoss::OnCreate() {
    Boss::OnCreate();
    if (NavigationAgentStepper* stepper = navigationAgentStepper())
        stepper->SetInstantInitialAcceleration(false);
    _destructionDirector = gameObject().GetComponent<DestructionDirector>();
    _addForceAtPosition = gameObject().GetComponent<AddForceAtPosition>();
    // The push has to stay off until OnKilled, which enables it once the body can react to it.
    if (AddForceAtPosition* push = _addForceAtPosition.get()) push->SetEnabled(false);
    _deadlyZoneLayerMask = engine::LayerMask::GetMask({"Enemy"});
    for (engine::BoxCollider* zone : {_deadlyZoneRegularEnemyLeft.get(), _deadlyZoneRegularEnemyRight.get()})
        if (zone) zone->gameObject().SetActive(false);
    for (const auto& ref : _movementParticleSystems)
        if (engine::ParticleSystem* p = ref.get()) {
            // Both steps are needed: this keeps the system from starting by itself, and the stop
            // and clear below remove what is already playing. OnFrame then starts it by speed.
            p->main.playOnAwake = false;
            if (p->isEmitting()) {
                p->Stop(true);
                p->Clear(true);
            }
        }
    GroundBossParts::RefuseBrokenSetUp(
        *this, "Wheeler", static_cast<bool>(_fadeOut),
        PermanentSlowOnModulesKilled() < WholeSpeedSlow
            ? "the permanent slows its modules hand over add up to less than 1, so it could never stop"
            : "");
}

void WheelerBoss::OnFrame() {
    Boss::OnFrame();
    if (!_isAlive || !isActiveAndEnabled()) return;
    GroundBossParts::CrushZone(_deadlyZoneRegularEnemyLeft.get(), _deadlyZoneLayerMask, _deadlyZoneResults);
    GroundBossParts::CrushZone(_deadlyZoneRegularEnemyRight.get(), _deadlyZoneLayerMask, _deadlyZoneResults);
    const NavigationAgentStepper* stepper = navigationAgentStepper();
    const float s = GroundBossParts::ForwardSpeedShare(stepper, transform());
    _forwardSpeedShare = s;
    // Death needs both conditions: the slow at the threshold and a speed under 0.01 (0.0001 is its
    // square). A boss that is still rolling out lives on, and one without a stepper counts as at
    // rest.
    if (IGlobalStatusEffectAggregator* registry = globalStatusEffectAggregator())
        if (const auto* slow = registry->GetStatusEffectAggregator<StatusEffectAggregatorSlowMovement>(
                StatusEffectType::SlowMovement);
            slow && slow->aggregatedPercentagePermanent >= WholeSpeedSlow &&
            (!stepper || engine::SqrMagnitude(stepper->velocity()) < 0.0001f))
            if (Health* h = _health.get()) h->KillForced();
    for (const auto& ref : _rotors) GroundBossParts::SetEmission(ref.get(), this, s);
    for (const auto& ref : _movementParticleSystems) {
        engine::ParticleSystem* p = ref.get();
        if (!p) continue;
        // The floor keeps the scale from becoming zero or negative. A share of 0.4 gives a y scale
        // of 0.4 and plays; a share of 0.05 is under 0.1 and stops the emission.
        const float y = std::max(s, 0.01f);
        engine::Vector3 scale = p->transform().localScale();
        scale.y = y;
        p->transform().SetLocalScale(scale);
        if (y < 0.1f) {
            if (p->isEmitting()) p->Stop(true);
        } else if (!p->isEmitting()) {
            p->Play(true);
        }
    }
}

void WheelerBoss::OnPhysicsStep() {
    if (!_isAlive) return;
    const float s = GroundBossParts::ForwardSpeedShare(navigationAgentStepper(), transform());
    // Multiplying on the right turns the rotors about their own x axis. At a share of 0.5 and a
    // step of 0.02 the angle is -10 * 0.5 * 0.02 = -0.1.
    if (engine::Transform* rotors = _rotorsRootTransform.get())
        rotors->SetLocalRotation(
            rotors->localRotation() *
            engine::AngleAxis(-10.0f * s * engine::Time::fixedDeltaTime(), engine::Vector3(1, 0, 0)));
}

void WheelerBoss::Explode() {
    if (DestructionDirector* director = _destructionDirector.get()) director->Play();
}

void WheelerBoss::OnKilled() {
    Boss::OnKilled();
    // The agent goes first, so that it no longer steers the object when physics takes over below.
    if (engine::NavMeshAgent* agent = navigationAgent()) agent->SetEnabled(false);
    if (engine::Collider* blades = _bladesCollider.get()) blades->SetEnabled(false);
    // The hulls must be convex before the body stops being kinematic, since a dynamic body cannot
    // move a concave triangle mesh.
    for (const auto& ref : _collidersToMakeConvexOnKilled)
        if (engine::MeshCollider* c = ref.get()) c->SetConvex(true);
    if (engine::Rigidbody* body = _rigidbody.get()) body->SetIsKinematic(false);
    if (AddForceAtPosition* push = _addForceAtPosition.get()) push->SetEnabled(true);
    for (const auto& ref : _movementParticleSystems)
        if (engine::ParticleSystem* p = ref.get()) p->Stop(true);
}

bool WheelerBoss::isDangerous() const {
    if (Boss::isDangerous()) return true;
    return DestructionDirector::KeepsOwnerDangerous(_destructionDirector.get());
}

}  // namespace game
