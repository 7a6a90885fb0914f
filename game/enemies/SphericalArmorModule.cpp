/*
 * Spins an armour module about its local x axis and, at its death, turns that spin into a push on
 * its bodies.
 */
#include "game/enemies/SphericalArmorModule.h"

#include <numbers>

#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace game {

void SphericalArmorModule::OnStart() {
    EnemyModule::OnStart();
    _sphereCollider = gameObject().GetComponent<engine::SphereCollider>();
}

void SphericalArmorModule::OnPhysicsStep() {
    engine::Transform& t = Component::transform();
    // The step is multiplied on the right, so it turns about the module's own axis; 90 degrees per
    // second over 0.02 seconds is 1.8 degrees.
    t.SetLocalRotation(t.localRotation() * engine::AngleAxis(engine::Time::fixedDeltaTime() * _rotationSpeed,
                                                             engine::Vector3(1, 0, 0)));
}

void SphericalArmorModule::OnKilled(bool ownerIsAlive) {
    EnemyModule::OnKilled(ownerIsAlive);
    const float radius = _sphereCollider ? _sphereCollider->radius() : 0.0f;
    constexpr float tau = 2.0f * std::numbers::pi_v<float>;
    // The two tau factors cancel, leaving radius times radians per second: 0.5 at 360 degrees per
    // second gives about 3.14. Without a collider the push is zero.
    const float rimSpeed = radius * tau * (_rotationSpeed * std::numbers::pi_v<float> / 180.0f / tau);
    for (const auto& ref : _rigidbodies)
        if (engine::Rigidbody* body = ref.get())
            body->AddForce(body->transform().forward() * rimSpeed, engine::ForceMode::VelocityChange);
}

}  // namespace game
