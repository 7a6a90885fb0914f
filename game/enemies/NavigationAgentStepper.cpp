/*
 * Steers a kinematic body along the velocity its navigation agent wants. OnCreate takes the pose
 * away from the agent, and OnPhysicsStep turns and accelerates _velocity, integrates
 * _nextPosition, poses the body and reports both back. OnFrame repeats that report between physics
 * steps, so the agent plans from the simulated state and not from one of its own.
 */
#include "game/enemies/NavigationAgentStepper.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyBase.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
}

void NavigationAgentStepper::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    _velocityMagnitude = engine::Magnitude(velocity);
}

void NavigationAgentStepper::OnCreate() {
    _navigationAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    _isBoss = gameObject().GetComponent<Boss>() != nullptr;
    if (engine::NavMeshAgent* agent = _navigationAgent.get()) {
        // Kept as the reference for the slow cap and for users of initialSpeed(), so later changes
        // to the agent's speed do not shift it.
        _initialSpeed = agent->speed;
        agent->autoRepath = false;
        // With these left on, the agent would write the transform as well and compete with the
        // pose set in OnPhysicsStep.
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->updateUpAxis = false;
        agent->obstacleAvoidanceType = _isBoss ? engine::ObstacleAvoidanceType::NoObstacleAvoidance
                                               : engine::ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
    }
    // OnPhysicsStep uses the body without a check, so one must exist from here on.
    if (!_rigidbody) _rigidbody = gameObject().AddComponent<engine::Rigidbody>();
    _rigidbody->SetIsKinematic(true);
}

void NavigationAgentStepper::OnStart() {
    TakeGroundPosition();
    if (EnemyBase* enemy = gameObject().GetComponent<EnemyBase>())
        _globalStatusEffectAggregator = enemy->globalStatusEffectAggregator();
}

void NavigationAgentStepper::TakeGroundPosition() {
    _nextPosition = transform().position();
}

void NavigationAgentStepper::OnFrame() {
    engine::NavMeshAgent* agent = _navigationAgent.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->SetNextPosition(_nextPosition);
    agent->velocity = _velocity;
}

void NavigationAgentStepper::OnPhysicsStep() {
    engine::NavMeshAgent* agent = _navigationAgent.get();
    if (!agent || !agent->enabled()) {
        _agentWasEnabled = false;
        return;
    }
    // A landing craft lowered the unit with the agent off: it drives on from where it landed.
    if (!_agentWasEnabled) {
        _agentWasEnabled = true;
        TakeGroundPosition();
        // The pose step adds baseOffset again, so it is taken off here. Landing at height 2.5 with
        // an offset of 0.5 gives a ground height of 2.0 and a body back at 2.5.
        _nextPosition.y -= agent->baseOffset;
    }
    const float dt = engine::Time::deltaTime();
    // 1. What the planner wants, on the ground plane.
    Vector3 desired = _isSmoothStopped ? Vector3(0.0f) : agent->desiredVelocity();
    desired.y = 0.0f;
    const float desiredSqr = engine::SqrMagnitude(desired);
    // 2. The first movement starts at full speed.
    if (_instantInitialAcceleration && !_hasAccelerated && desiredSqr > 0.0001f) {
        _velocity = engine::Normalize(desired) * agent->speed;
        _hasAccelerated = true;
    }
    // 3. A slowed unit does not speed up beyond its cap.
    float acceleration = agent->acceleration;
    if (_globalStatusEffectAggregator) {
        if (!_statusEffectAggregatorSlowMovement)
            _statusEffectAggregatorSlowMovement =
                _globalStatusEffectAggregator->GetStatusEffectAggregator<StatusEffectAggregatorSlowMovement>(
                    StatusEffectType::SlowMovement);
        // With an initial speed of 10 and a slow of 0.4 the cap is 6. A unit at 6 that wants 8
        // gets no acceleration, one at 5 still does, and one that wants less than its current
        // speed keeps its braking rate. Turning is not affected.
        if (const auto* slow = _statusEffectAggregatorSlowMovement;
            slow && !slow->statusEffectInstances().empty() &&
            desiredSqr > _velocityMagnitude * _velocityMagnitude &&
            _velocityMagnitude >= _initialSpeed * engine::Mathf::Clamp01(1.0f - slow->aggregatedPercentage))
            acceleration = 0.0f;
    }
    // 4-5. Turn and change speed within the agent's limits, then integrate.
    _velocity =
        engine::RotateTowards(_velocity, desired, dt * agent->angularSpeed * kPi / 180.0f, acceleration * dt);
    _velocityMagnitude = engine::Magnitude(_velocity);
    _nextPosition += _velocity * dt;
    // 6-7. Pose the body.
    const float offset = (_useVerticalOffset ? _verticalOffset : 0.0f) + agent->baseOffset;
    _rigidbody->SetPosition(_nextPosition + Vector3(0.0f, offset, 0.0f));
    // A unit at rest has no direction to look along, so it keeps its last facing.
    if (_velocityMagnitude > 0.0001f)
        _rigidbody->SetRotation(
            engine::LookRotation(Vector3(_velocity.x, 0.0f, _velocity.z), Vector3(0, 1, 0)));
    // 8. Hand the state back to the planner.
    agent->SetNextPosition(_nextPosition);
    agent->velocity = _velocity;
    // Rounded speed, at least 1, so that 0 stays with the boss: 3.6 becomes 4, and 0.2 becomes 1.
    agent->SetAvoidancePriority(_isBoss ? 0 : std::max(1, static_cast<int>(std::lround(_velocityMagnitude))));
}

}  // namespace game
