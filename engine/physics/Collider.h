#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/serialize/Fields.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderRec;
struct PhysicsBackend;
}  // namespace detail

/// The shape kinds the physics layer builds.
enum class ColliderShape { Box, Sphere, Capsule, Mesh };

/// Base of the collision shapes (`BoxCollider`, `SphereCollider`, `CapsuleCollider`,
/// `MeshCollider`). A collider takes part in physics while it is enabled and its object is active
/// in the hierarchy: it is added to the physics world in `OnEnable` and removed in `OnDisable`.
///
/// - A collider on an object that carries a `Rigidbody`, or under one (a descendant), is part of
///   the nearest such body: the body moves it, and its solid colliders together form the body's
///   shape. Otherwise the collider is static; it moves only when its transform is written.
/// - Shapes are placed by the object's world position, rotation and scale (a sphere's radius is
///   scaled by the largest axis). Writing any transform moves the colliders under it before the
///   next query or step.
/// - A trigger (`isTrigger`) is passed through by bodies and reports enter, stay and exit instead
///   of collisions; see `PhysicsWorld` for which pairs raise which events.
/// - Disabling, deactivating or destroying a collider ends its contacts: the exits are delivered at
///   once (or, during a contact pass, at the end of that pass).
class Collider : public Behaviour {
public:
    static void Describe(Fields<Collider>& f) {
        f.Base<Behaviour>();
        f.Field("isTrigger", &Collider::_isTrigger);
    }
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    /// The world-space box around the shape; empty (all zero) while the collider is not in the
    /// physics world (disabled, inactive, or a mesh without triangles).
    Bounds bounds() const;
    /// The point of `bounds()` nearest to `point`.
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return bounds().ClosestPoint(point); }
    /// The body this collider belongs to (on its object or an ancestor), or null when static.
    Rigidbody* attachedRigidbody() const;
    ColliderShape shapeKind() const { return _kind; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    explicit Collider(ColliderShape kind) : _kind(kind) {}
    /// Subclasses call this after a shape setting changed; the shape is rebuilt before the next
    /// query or step.
    void ShapeChanged();

    bool _isTrigger = false;

private:
    friend struct detail::PhysicsBackend;
    ColliderShape _kind;
    detail::ColliderRec* _rec = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
