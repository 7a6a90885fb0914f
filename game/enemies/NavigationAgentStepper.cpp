#include "game/enemies/NavigationAgentStepper.h"

#include <glm/geometric.hpp>

namespace game {

void NavigationAgentStepper::OnCreate() {
    _navigationAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    _initialSpeed = _navigationAgent ? _navigationAgent->speed : 0.0f;
}

void NavigationAgentStepper::SetVelocity(const engine::Vector3& velocity) {
    _velocity = velocity;
    _velocityMagnitude = glm::length(velocity);
}

}  // namespace game
