/*
 * Carries a rigidbody that enters the trigger to the destination and turns its horizontal motion
 * to face the way the destination does. A collider with no attached rigidbody is ignored.
 */
#include "game/missions/Teleporter.h"

#include "engine/core/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Teleporter::OnCreate() {
    if (teleportTo) return;
    engine::Log::Error(std::string("Teleporter '") + gameObject().name +
                           "' has no destination (teleportTo); it is switched off.",
                       &gameObject());
    SetEnabled(false);
}

void Teleporter::OnTriggerEnter(engine::Collider& other) {
    engine::Transform* to = teleportTo.get();
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!enabled() || !to || !body) return;
    const engine::Vector3 forward = to->forward();
    const engine::Vector3 old = body->velocity();
    // A velocity of (3, -2, 4) has a horizontal speed of 5; a destination facing +Z turns it into
    // (0, -2, 5).
    const float h = engine::Magnitude(engine::Vector3(old.x, 0.0f, old.z));
    body->SetPosition(to->position() + forward * teleportationForwardOffset);
    body->SetVelocity(engine::Vector3(h * forward.x, old.y, h * forward.z));
}

}  // namespace game
