/*
 * Steers the ball by force on each physics step and caps its speed at the value remembered from
 * the shot. Disabling clears both that speed and the target point, so neither carries over to a
 * later use.
 */
#include "game/combat/EnergyBall.h"

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"

namespace game {

void EnergyBall::OnCreate() {
    Projectile::OnCreate();
    if (engine::Rigidbody* body = rigidbody(); body && body->useGravity()) {
        engine::Log::Error("Gravity use on the EnergyBall's rigidbody component is not allowed.",
                           &gameObject());
        body->SetUseGravity(false);
    }
}

void EnergyBall::OnDisable() {
    Projectile::OnDisable();
    _velocity = 0.0f;
    _targetPoint = engine::Vector3(0.0f);
}

void EnergyBall::OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) {
    Projectile::OnShot(ability, force, velocity, fireBufferIndex);
    _velocity = velocity;
}

void EnergyBall::OnPhysicsStep() {
    Projectile::OnPhysicsStep();
    engine::Rigidbody* body = rigidbody();
    if (!body || !isReferencedFromAbility()) return;
    const engine::Vector3 toTarget = _targetPoint - body->position();
    const float distance = glm::length(toTarget);
    // The distance check avoids dividing by zero when the ball sits on its target.
    if (distance > 1e-6f) body->AddForce(toTarget / distance * turnForce, engine::ForceMode::Force);
    const engine::Vector3 v = body->velocity();
    const float speed = glm::length(v);
    // Only the length changes: velocity (30, 0, 40) with a launch speed of 25 becomes (15, 0, 20).
    if (speed > _velocity && speed > 0.0f) body->SetVelocity(v * (_velocity / speed));
}

}  // namespace game
