/*
 * Holds a body's settings and forwards everything that involves the simulation to PhysicsBackend.
 * Most setters store the value first and then report which aspect changed, so the backend finds
 * the new value in the body. Velocities, forces and sleep state go straight to the backend, while
 * position and rotation go through the transform. Enabling the component adds the body to the
 * backend and disabling it removes it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsBackend.h"

namespace engine {

using detail::PhysicsBackend;
using Change = PhysicsBackend::BodyChange;

void Rigidbody::SetMass(float value) {
    // Clamped before the comparison, so mass stays above zero and repeated calls with 0 compare
    // equal to the stored 1e-7 and return early.
    value = std::max(value, 1e-7f);
    if (_mass == value) return;
    _mass = value;
    PhysicsBackend::BodyChanged(*this, Change::Mass);
}
void Rigidbody::SetDrag(float value) {
    // Only the field changes here; unlike mass, drag sends no BodyChanged notice.
    _drag = std::max(value, 0.0f);
}
void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = std::max(value, 0.0f);
}
void Rigidbody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    PhysicsBackend::BodyChanged(*this, Change::Gravity);
}
void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    // Cleared before the backend is told, so no old motion is left in the fields for a later
    // switch back to dynamic.
    _velocity = _angularVelocity = Vector3(0.0f);
    PhysicsBackend::BodyChanged(*this, Change::Kinematic);
}
void Rigidbody::SetFreezeRotation(bool value) {
    if (_freezeRotation == value) return;
    _freezeRotation = value;
    PhysicsBackend::BodyChanged(*this, Change::FreezeRotation);
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    if (_collisionDetectionMode == value) return;
    _collisionDetectionMode = value;
    PhysicsBackend::BodyChanged(*this, Change::CollisionDetection);
}
void Rigidbody::SetDetectCollisions(bool value) {
    // No equality test here: setting the same value again still notifies the backend, and so still
    // wakes the body.
    _detectCollisions = value;
    PhysicsBackend::BodyChanged(*this, Change::DetectCollisions);  // and wakes it
}

Vector3 Rigidbody::centerOfMass() const {
    return PhysicsBackend::CenterOfMass(*this);
}
void Rigidbody::SetCenterOfMass(const Vector3& local) {
    _centerOfMass = local;
    // A separate flag marks the override, so a centre of (0, 0, 0) can be set explicitly.
    _centerOfMassSet = true;
    PhysicsBackend::BodyChanged(*this, Change::CenterOfMass);
}
void Rigidbody::ResetCenterOfMass() {
    // The old vector stays in _centerOfMass; only the flag tells whether it counts.
    _centerOfMassSet = false;
    PhysicsBackend::BodyChanged(*this, Change::CenterOfMass);
}
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass());
}

Vector3 Rigidbody::velocity() const {
    return PhysicsBackend::Velocity(*this);
}
void Rigidbody::SetVelocity(const Vector3& value) {
    PhysicsBackend::SetVelocity(*this, value);
}
Vector3 Rigidbody::angularVelocity() const {
    return PhysicsBackend::AngularVelocity(*this);
}
void Rigidbody::SetAngularVelocity(const Vector3& value) {
    PhysicsBackend::SetAngularVelocity(*this, value);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::SetPosition(const Vector3& value) {
    transform().SetPosition(value);
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::SetRotation(const Quaternion& value) {
    transform().SetRotation(value);
}
void Rigidbody::MovePosition(const Vector3& position) {
    PhysicsBackend::Move(*this, &position, nullptr);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    PhysicsBackend::Move(*this, nullptr, &rotation);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    PhysicsBackend::AddForce(*this, force, mode);
}
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Converted to world axes once, at the call, using the transform's current rotation.
    PhysicsBackend::AddForce(*this, transform().TransformDirection(force), mode);
}
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    PhysicsBackend::AddForceAtPosition(*this, force, position, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    PhysicsBackend::AddTorque(*this, torque, mode);
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    PhysicsBackend::AddTorque(*this, transform().TransformDirection(torque), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    const Vector3 com = worldCenterOfMass();
    const float distance = glm::length(com - explosionPosition);
    // A radius of zero or less skips this cutoff and also the division below.
    if (explosionRadius > 0.0f && distance >= explosionRadius) return;
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered point; the falloff keeps the true distance. With force
    // 100, radius 10, modifier 4 and the centre of mass 3 m away along x, falloff is 0.7,
    // direction is (0.6, 0.8, 0) and the applied force is (42, 56, 0).
    Vector3 from = explosionPosition;
    from.y -= upwardsModifier;
    Vector3 direction = com - from;
    const float len = glm::length(direction);
    // When the centre of mass sits on the lowered point there is no direction to normalize, so the
    // push goes straight up instead of dividing by zero.
    direction = len > 1e-6f ? direction / len : Vector3(0.0f, 1.0f, 0.0f);
    PhysicsBackend::AddForce(*this, direction * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
    PhysicsBackend::Sleep(*this);
}
void Rigidbody::WakeUp() {
    PhysicsBackend::WakeUp(*this);
}
bool Rigidbody::IsSleeping() const {
    return PhysicsBackend::IsSleeping(*this);
}

void Rigidbody::OnEnable() {
    PhysicsBackend::AddBody(*this);
}
void Rigidbody::OnDisable() {
    PhysicsBackend::RemoveBody(*this);
}

}  // namespace engine
