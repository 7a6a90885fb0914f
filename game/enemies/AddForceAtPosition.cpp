/*
 * Tips a dynamic body over with a sideways push at each physics step and disables itself once the
 * lean reaches the limit.
 */
#include "game/enemies/AddForceAtPosition.h"

#include "engine/math/VectorMath.h"

namespace game {

void AddForceAtPosition::OnPhysicsStep() {
    engine::Rigidbody* body = _rigidbody.get();
    if (!body || body->isKinematic()) return;
    if (engine::Angle(transform().up(), engine::Vector3(0, 1, 0)) >= _upAngleConstraints) {
        SetEnabled(false);
        return;
    }
    engine::Transform* at = _positionTransform.get();
    // The centre of mass as fallback shifts the body without turning it.
    const engine::Vector3 point = at ? at->position() : body->worldCenterOfMass();
    body->AddForceAtPosition(-transform().right() * _accelerationForce, point,
                             engine::ForceMode::Acceleration);
}

}  // namespace game
