#pragma once

#include <limits>
#include <span>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as `Physics::queriesHitTriggers()` says
    Ignore,
    Collide
};

/// One hit of a ray or sphere cast. Pointers are valid until objects are destroyed; hold a `Ref`
/// across frames.
struct RaycastHit {
    Vector3 point{0.0f};    ///< world space; zero for a cast that starts overlapping the collider
    Vector3 normal{0.0f};   ///< the surface normal at the hit, unit length
    float distance = 0.0f;  ///< along the (normalised) direction from the origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, or null
    Transform* transform = nullptr;  ///< the body's transform, else the collider's
    int triangleIndex = -1;          ///< for mesh colliders, else -1
};

/// Scene queries and global settings of the current world's physics (installed on demand, see
/// `PhysicsWorld`). Every query first brings the colliders up to date with transform writes.
///
/// - Layer masks select colliders by their object's layer.
/// - Rays ignore colliders they start inside, and the back faces of meshes.
/// - Directions need not be unit length; a zero direction hits nothing.
/// - The non-allocating forms fill the caller's buffer and return how many entries they wrote;
///   they never write past its end. Casts keep the nearest hits, sorted by distance, one per
///   collider; overlaps list each collider once, in no particular order.
/// - `IgnoreCollision` pairs do not affect queries.
class Physics {
public:
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);  ///< every layer but "Ignore Raycast"
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// True when the ray hits something within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit into `hit`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Sweeps a sphere from `origin` along `direction`. Colliders the sphere overlaps at the start
    /// are reported at distance 0 with a zero point and the normal against the direction.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfinity,
                                  int layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Colliders touching or inside the sphere. A radius of 0 tests a point.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the box (half extents, rotated by `orientation`). Zero half
    /// extents test a point.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                  int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Stops (or restarts) collisions and contact events between two colliders. Kept while they
    /// are disabled; forgotten when either is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    /// The layer collision matrix (see `Layers`).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    /// Whether `UseGlobal` queries report triggers (true unless the settings say otherwise).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    /// Brings every body and collider up to date with transform writes now (queries and steps
    /// do it on their own).
    static void SyncTransforms();

    /// A crossing found by a sweep of a body too fast and thin for the simulation to see it
    /// touch (a shell against a pane): the struck collider's object (and its body's object)
    /// receive `OnCollisionEnter` once, now, with the mover as the other side, the mover's
    /// velocity minus the struck body's as `relativeVelocity`, and one contact at `point`
    /// whose normal points from the mover into the struck side.
    static void ReportSweptCollision(Collider& struck, Rigidbody& mover, const Vector3& point,
                                     const Vector3& normal);
};

}  // namespace engine
