#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"

namespace engine {

namespace detail {
struct BodyRec;
struct PhysicsBackend;
}  // namespace detail

/// How a force call changes a body.
enum class ForceMode {
    Force,          ///< a continuous force (newtons) spread over the next physics step; uses mass
    Acceleration,   ///< a continuous acceleration over the next physics step; ignores mass
    Impulse,        ///< an instant change of momentum; uses mass
    VelocityChange  ///< an instant change of velocity; ignores mass
};

/// How a moving body is kept from passing through thin things in one step: discrete tests only
/// where it stands after each step; the continuous modes sweep it along its motion when it
/// moves farther in a step than a fraction of its own size.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};
inline void DescribeEnum(EnumValues<CollisionDetectionMode>& e) {
    e.Value("Discrete", CollisionDetectionMode::Discrete)
        .Value("Continuous", CollisionDetectionMode::Continuous)
        .Value("ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic)
        .Value("ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative);
}

/// A simulated body. It is in the physics world while its object is active in the hierarchy.
///
/// - The colliders on its object and on its descendants (down to the next body) make up its
///   shape. Without a solid collider it still moves but touches nothing.
/// - A dynamic body is moved by the simulation, which writes the object's transform after each
///   physics step. A kinematic body (`isKinematic`) is moved only by hand: by writing its
///   transform (a teleport, at once) or by `MovePosition` / `MoveRotation` (applied during the
///   next physics step, pushing dynamic bodies on its way). Its velocity reads zero.
/// - Writing the transform of a body (or of an ancestor) moves the body at once, keeping its
///   velocity; queries made right after see it at the new place.
/// - Forces and torques are ignored while kinematic or outside the physics world. Velocity and
///   angular velocity are kept while the object is inactive.
/// - Angular velocity is in radians per second (as in the mainstream engines); angles elsewhere
///   stay in degrees.
class Rigidbody final : public Component {
public:
    static void Describe(Fields<Rigidbody>& f) {
        f.Field("mass", &Rigidbody::_mass).Min(1e-7);
        f.Field("drag", &Rigidbody::_drag).Min(0.0);
        f.Field("angularDrag", &Rigidbody::_angularDrag).Min(0.0);
        f.Field("useGravity", &Rigidbody::_useGravity);
        f.Field("isKinematic", &Rigidbody::_isKinematic);
        f.Field("freezeRotation", &Rigidbody::_freezeRotation);
        f.Field("detectCollisions", &Rigidbody::_detectCollisions);
        f.Field("collisionDetectionMode", &Rigidbody::_collisionDetectionMode);
    }

    float mass() const { return _mass; }  ///< kilograms, above 0
    void SetMass(float value);
    /// Linear drag: each step velocity is multiplied by max(0, 1 - drag * step).
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }
    /// Switching to kinematic stops the body; switching back starts it at rest.
    void SetIsKinematic(bool value);
    /// Stops the simulation from turning the body; `MoveRotation` and transform writes still do.
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool value);
    /// Off: the body is still simulated and found by queries, but touches nothing and raises no
    /// contact events (its contacts end with exits).
    bool detectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool value);

    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);

    /// Centre of mass in the object's local space. Computed from the colliders (weighted by
    /// volume) until set; `ResetCenterOfMass` returns to the computed one.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    /// Velocity of the centre of mass, metres per second; zero while kinematic.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    /// Radians per second about the centre of mass; zero while kinematic.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    /// The object's world position and rotation. Setting them writes the transform (a teleport,
    /// children follow at once).
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    /// Moves the body to `position` during the next physics step; the transform follows after
    /// that step. A kinematic body sweeps there (pushing dynamic ones); a dynamic one jumps there
    /// and keeps its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// `force` in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Applied at a world point: pushes and turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// World axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// The body's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `explosionPosition`, along the line from it (lowered by
    /// `upwardsModifier` metres) to the body's centre of mass. The strength falls off linearly from
    /// `explosionForce` at the centre to 0 at `explosionRadius`; beyond it nothing happens. A
    /// radius of 0 applies the full force at any distance.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep until something wakes it (a force, a touch, a transform write).
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct detail::PhysicsBackend;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _freezeRotation = false;
    bool _detectCollisions = true;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    Vector3 _centerOfMass{0.0f};
    bool _centerOfMassSet = false;
    // run-time state
    Vector3 _velocity{0.0f};  // kept here while the body is out of the world
    Vector3 _angularVelocity{0.0f};
    detail::BodyRec* _rec = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
