/*
 * Guides a falling shell by bending its velocity a little toward the aim point in each physics
 * step, after the base projectile's own step.
 */
#include "game/combat/MortarShell.h"

#include <glm/geometric.hpp>

#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace game {

void MortarShell::OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) {
    if (!target) engine::Log::Error("Mortar shell 'target' not set.", &gameObject());
    if (!offset) engine::Log::Error("Mortar shell 'offset' not set.", &gameObject());
    Projectile::OnShot(ability, force, velocity, fireBufferIndex);
}

void MortarShell::OnPhysicsStep() {
    Projectile::OnPhysicsStep();
    engine::Rigidbody* body = rigidbody();
    engine::Transform* t = target.get();
    if (!body || !t || !offset) return;
    const engine::Vector3 velocity = body->velocity();
    const engine::Vector3 position = body->position();
    const engine::Vector3 aimAt = t->position() + engine::Vector3(offset->x, 0.0f, offset->y);
    // A rising shell, or one already at or below the target's height, keeps its course; otherwise
    // a shell that had missed would curve back up.
    if (velocity.y >= 0.0f || position.y <= t->position().y) return;
    const engine::Vector3 toAim = aimAt - position;
    // A nearly zero vector has no usable direction to turn to.
    if (glm::dot(toAim, toAim) < 1e-12f) return;
    // Degrees per second become radians per step: 10 at a 0.02 second step is 0.2 degrees, about
    // 0.0035 radians.
    const float maxRadians = _angularSpeed * 0.017453292f * engine::Time::fixedDeltaTime();
    body->SetVelocity(engine::RotateTowards(velocity, toAim, maxRadians, 0.0f));
}

}  // namespace game
