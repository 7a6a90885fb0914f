/*
 * Steers a kinematic body along the velocity its navigation agent asks for, one physics step at a
 * time, and logs each resulting position.
 */
#include "game/missions/NavigationAgentRigidbody.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

namespace game {

void NavigationAgentRigidbody::OnCreate() {
    _navigationAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    if (!_navigationAgent || !_rigidbody) {
        engine::Log::Error(
            std::string("NavigationAgentRigidbody '") + gameObject().name +
                "' needs a navigation agent and a rigid body on its object; it is switched off.",
            &gameObject());
        SetEnabled(false);
        return;
    }
    // The agent must not write the transform and forces must not move the body, so that
    // OnPhysicsStep alone decides the position.
    _navigationAgent->updatePosition = false;
    _rigidbody->SetIsKinematic(true);
    engine::Application::SetTargetFrameRate(50);
}

void NavigationAgentRigidbody::OnPhysicsStep() {
    engine::NavMeshAgent* agent = _navigationAgent.get();
    if (!agent) return;
    // Our agent plans only: its velocity is the one it asks for.
    agent->velocity = agent->desiredVelocity();
    // Advances the agent's own position first, then reads it back for the transform, so the two
    // stay together. With a velocity of 5 along x and a step of 0.02 s, x grows by 0.1.
    agent->SetNextPosition(agent->nextPosition() + agent->velocity * engine::Time::fixedDeltaTime());
    const engine::Vector3 at = agent->nextPosition();
    transform().SetPosition(at);
    engine::Log::Info("NavigationAgentRigidbody '" + gameObject().name + "' at (" + std::to_string(at.x) +
                      ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + ")");
}

}  // namespace game
