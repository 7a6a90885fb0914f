#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class IGlobalStatusEffectAggregator;
class StatusEffectAggregatorSlowMovement;

/// Moves an enemy by hand each physics step along what its navigation agent plans: the agent
/// only plans, the stepper turns and accelerates the velocity within the agent's angular speed
/// and acceleration, integrates its own ground position and poses the kinematic rigid body.
/// Added at run time by the enemy that owns the agent.
class NavigationAgentStepper : public engine::Behaviour {
public:
    engine::NavMeshAgent* navigationAgent() const { return _navigationAgent.get(); }
    /// The agent's speed when the stepper was created, metres per second.
    float initialSpeed() const { return _initialSpeed; }
    const engine::Vector3& velocity() const { return _velocity; }
    /// Replaces the stepped velocity; its magnitude follows.
    void SetVelocity(const engine::Vector3& velocity);
    float velocityMagnitude() const { return _velocityMagnitude; }
    bool useVerticalOffset() const { return _useVerticalOffset; }
    void SetUseVerticalOffset(bool value) { _useVerticalOffset = value; }
    float verticalOffset() const { return _verticalOffset; }
    void SetVerticalOffset(float value) { _verticalOffset = value; }
    /// The unit glides to a stop at the agent's acceleration, whatever the agent plans.
    bool isSmoothStopped() const { return _isSmoothStopped; }
    void SetIsSmoothStopped(bool value) { _isSmoothStopped = value; }
    /// The first planned velocity is taken at full speed at once.
    bool instantInitialAcceleration() const { return _instantInitialAcceleration; }
    void SetInstantInitialAcceleration(bool value) { _instantInitialAcceleration = value; }
    /// The simulated ground position.
    const engine::Vector3& nextPosition() const { return _nextPosition; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void TakeGroundPosition();

    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _isBoss = false;
    IGlobalStatusEffectAggregator* _globalStatusEffectAggregator = nullptr;  // the enemy's own
    StatusEffectAggregatorSlowMovement* _statusEffectAggregatorSlowMovement = nullptr;
    engine::Vector3 _velocity{0.0f};
    float _velocityMagnitude = 0.0f;
    engine::Vector3 _nextPosition{0.0f};
    float _initialSpeed = 0.0f;
    bool _hasAccelerated = false;
    bool _useVerticalOffset = false;
    float _verticalOffset = 0.0f;
    bool _isSmoothStopped = false;
    bool _instantInitialAcceleration = false;
    bool _agentWasEnabled = true;  // to re-take the ground position after a landing craft
};

}  // namespace game
