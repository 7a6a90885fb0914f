#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct ColliderRec;
struct BodyRec;

/// The seam between the physics components and the Bullet world behind them (implemented in
/// PhysicsWorld.cpp). Internal to engine/physics: game code uses the components.
struct PhysicsBackend {
    // Colliders: registered between OnEnable and OnDisable.
    static void AddCollider(Collider& c);
    static void RemoveCollider(Collider& c);
    static void ColliderDestroyed(Collider& c);
    /// A shape setting or the trigger flag changed.
    static void ColliderChanged(Collider& c);
    static Bounds ColliderBounds(const Collider& c);
    static Rigidbody* AttachedBody(const Collider& c);

    // Bodies: registered between OnEnable and OnDisable.
    static void AddBody(Rigidbody& rb);
    static void RemoveBody(Rigidbody& rb);
    enum class BodyChange {
        Mass,
        Gravity,
        Kinematic,
        FreezeRotation,
        CenterOfMass,
        CollisionDetection,
        DetectCollisions
    };
    static void BodyChanged(Rigidbody& rb, BodyChange what);
    static Vector3 Velocity(const Rigidbody& rb);
    static void SetVelocity(Rigidbody& rb, const Vector3& v);
    static Vector3 AngularVelocity(const Rigidbody& rb);
    static void SetAngularVelocity(Rigidbody& rb, const Vector3& w);
    /// In the object's local space.
    static Vector3 CenterOfMass(const Rigidbody& rb);
    static void Move(Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
    static void AddForce(Rigidbody& rb, const Vector3& force, ForceMode mode);
    static void AddForceAtPosition(Rigidbody& rb, const Vector3& force, const Vector3& point, ForceMode mode);
    static void AddTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode);
    static void Sleep(Rigidbody& rb);
    static void WakeUp(Rigidbody& rb);
    static bool IsSleeping(const Rigidbody& rb);

    // Access to the components' private state, for the world.
    static ColliderRec* RecOf(const Collider& c);
    static BodyRec* RecOf(const Rigidbody& rb);
    static void SetRec(Collider& c, ColliderRec* r);
    static void SetRec(Rigidbody& rb, BodyRec* b);
    static Vector3 StashedVelocity(const Rigidbody& rb);
    static Vector3 StashedAngularVelocity(const Rigidbody& rb);
};

}  // namespace engine::detail
