#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

/// Moves an enemy by hand each physics step along what its navigation agent plans. Members so
/// far: the agent, `initialSpeed`, `velocity` (read and replace) and `velocityMagnitude` (the
/// physics step itself comes with the enemies).
class NavigationAgentStepper : public engine::Behaviour {
public:
    engine::NavMeshAgent* navigationAgent() const { return _navigationAgent.get(); }
    /// The agent's speed when the stepper was created, metres per second.
    float initialSpeed() const { return _initialSpeed; }
    const engine::Vector3& velocity() const { return _velocity; }
    /// Replaces the stepped velocity; its magnitude follows.
    void SetVelocity(const engine::Vector3& velocity);
    float velocityMagnitude() const { return _velocityMagnitude; }

    void OnCreate() override;

private:
    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    engine::Vector3 _velocity{0.0f};
    float _velocityMagnitude = 0.0f;
    float _initialSpeed = 0.0f;
};

}  // namespace game
