/*
 * Answers ray, sphere-cast and overlap queries against the collider world. Each entry point checks
 * its arguments, calls Sync before searching, then hands Bullet a callback object that filters
 * candidates through Accepts and writes results straight into the caller's buffer. Ray and sweep
 * hits pass through MakeHit and InsertHit, which keep a sorted list and let the callbacks shorten
 * the search once it is full. Sweeps and overlaps share one probe object, so its shape and pose
 * must be set before the search starts, because ProbeTouches is called during it.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace detail;

// ===================================================================== queries

bool PhysicsWorld::Impl::Accepts(const ColliderRec& r, int mask, bool triggers) const {
    // The layer is read from the object at query time. The range test must come before the shift,
    // since shifting an int by a negative count or by 32 or more is undefined. With mask 5 (bits 0
    // and 2), layer 2 gives 5 & 4 = 4 and passes, while layer 1 gives 0 and is refused.
    const int layer = r.object->layer;
    if (layer < 0 || layer > 31 || (mask & (1 << layer)) == 0) return false;
    return triggers || !r.builtTrigger;  // the flag its shape was built with: the collider's own
}

namespace {

// Moves the point into the shape's local space and compares strictly, so for the sphere, box and
// capsule a point exactly on the surface counts as outside.
bool StartsInside(const ColliderRec& r, const btVector3& point) {
    const btTransform& t = r.query.getWorldTransform();
    const btVector3 p = t.invXform(point);
    const btCollisionShape* shape = r.shape.get();
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
            return p.length2() < radius * radius;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::fabs(p.x()) < h.x() && std::fabs(p.y()) < h.y() && std::fabs(p.z()) < h.z();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int axis = capsule->getUpAxis();
            btVector3 q = p;
            // Subtracting the nearest point of the core segment leaves the offset from it. With a
            // half height of 1, a local axis value of 1.5 becomes 0.5, and a value of 0.4 becomes
            // 0, leaving only the sideways distance.
            q[axis] -= std::clamp(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
            return q.length2() < capsule->getRadius() * capsule->getRadius();
        }
        // The solver takes the world-space point together with the pose, so the local p is not
        // used here. A negative signed distance means inside.
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            btGjkEpaSolver2::sResults results;
            return btGjkEpaSolver2::SignedDistance(point, 0.0f, static_cast<const btConvexShape*>(shape), t,
                                                   results) < 0.0f;
        }
        default:
            return false;  // meshes are surfaces
    }
}

/// Keeps the nearest hits sorted by distance, one per collider, never more than the buffer.
int InsertHit(std::span<RaycastHit> out, int count, const RaycastHit& hit) {
    // A collider already listed keeps its nearer hit. If the new one is nearer, the old entry is
    // taken out by closing the gap, and the new hit goes through the normal insertion below, since
    // its place may have changed.
    for (int k = 0; k < count; ++k) {
        if (out[static_cast<size_t>(k)].collider != hit.collider) continue;
        if (hit.distance >= out[static_cast<size_t>(k)].distance) return count;
        for (int m = k; m + 1 < count; ++m) out[static_cast<size_t>(m)] = out[static_cast<size_t>(m + 1)];
        --count;
        break;
    }
    const int capacity = static_cast<int>(out.size());
    if (capacity == 0) return 0;
    // When full, the farthest hit makes room, unless the new one is no nearer. With distances 2,
    // 5, 9 in a buffer of three, a hit at 4 drops the 9, moves the 5 up and gives 2, 4, 5.
    if (count == capacity) {
        if (hit.distance >= out[static_cast<size_t>(count - 1)].distance) return count;
        --count;
    }
    int pos = count;
    while (pos > 0 && out[static_cast<size_t>(pos - 1)].distance > hit.distance) {
        out[static_cast<size_t>(pos)] = out[static_cast<size_t>(pos - 1)];
        --pos;
    }
    out[static_cast<size_t>(pos)] = hit;
    return count + 1;
}

RaycastHit MakeHit(const ColliderRec& r, const Vector3& point, const btVector3& normal, float distance,
                   int triangle) {
    RaycastHit hit;
    hit.point = point;
    const btScalar len = normal.length();
    // A normal too short to normalise becomes zero rather than a division by nearly nothing.
    hit.normal = len > 1e-12f ? ToVec(normal / len) : Vector3(0.0f);
    hit.distance = distance;
    hit.collider = r.collider;
    hit.rigidbody = r.body ? r.body->rb : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &r.collider->transform();
    // The index is kept for mesh colliders only; another shape reports -1 whatever Bullet passed
    // along.
    hit.triangleIndex = r.collider->shapeKind() == ColliderShape::Mesh ? triangle : -1;
    return hit;
}

// Runs in one of two modes: with `nearest` set, a single hit is overwritten as closer ones arrive;
// otherwise hits collect in `all`. The fraction returned to Bullet clips the rest of the ray.
struct RayQuery : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    int mask = 0;
    bool triggers = false;
    btVector3 from;
    Vector3 origin{0.0f}, direction{0.0f};
    float length = 0.0f;
    RaycastHit* nearest = nullptr;  // nearest-hit mode
    std::span<RaycastHit> all;      // all-hits mode
    int count = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* r = static_cast<const ColliderRec*>(object->getUserPointer());
        // A collider that holds the ray's origin is left out altogether, so its far side is not
        // reported either.
        return impl->Accepts(*r, mask, triggers) && !StartsInside(*r, from);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* r = static_cast<const ColliderRec*>(result.m_collisionObject->getUserPointer());
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray, and the direction has unit length, so this
        // product is a world distance: 0.25 of a length of 100 is 25.
        const float distance = result.m_hitFraction * length;
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const RaycastHit hit = MakeHit(*r, origin + direction * distance, normal, distance, triangle);
        if (nearest) {
            if (result.m_hitFraction < m_closestHitFraction) {
                *nearest = hit;
                m_closestHitFraction = result.m_hitFraction;
                // Raycast reads this pointer afterwards to tell a hit from a miss. On a miss,
                // `*nearest` is left untouched.
                m_collisionObject = result.m_collisionObject;
            }
            return m_closestHitFraction;
        }
        count = InsertHit(all, count, hit);
        m_collisionObject = result.m_collisionObject;
        // The ray may be shortened only once the buffer is full, because until then farther hits
        // still have a place. The count > 0 test keeps an empty buffer from being indexed at -1.
        if (count == static_cast<int>(all.size()) && count > 0)
            m_closestHitFraction = all[static_cast<size_t>(count - 1)].distance / length;
        return m_closestHitFraction;
    }
};

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    PhysicsWorld::Impl* impl = nullptr;
    int mask = 0;
    bool triggers = false;
    Vector3 direction{0.0f};
    float length = 0.0f;
    std::span<RaycastHit> out;
    mutable int count = 0;

    // This filter also records hits: a collider the probe already touches is inserted here, which
    // is why `count` is mutable. It relies on the probe standing at the sweep's start.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* r = static_cast<const ColliderRec*>(object->getUserPointer());
        if (!impl->Accepts(*r, mask, triggers)) return false;
        if (impl->ProbeTouches(*r)) {
            // Overlapping at the start: reported at distance 0, not swept.
            count = InsertHit(out, count, MakeHit(*r, Vector3(0.0f), Bt(-direction), 0.0f, -1));
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const auto* r = static_cast<const ColliderRec*>(result.m_hitCollisionObject->getUserPointer());
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const float distance = result.m_hitFraction * length;
        // The hit point is used as it comes, in world space, while the normal above may first need
        // rotating.
        count = InsertHit(out, count, MakeHit(*r, ToVec(result.m_hitPointLocal), normal, distance, triangle));
        if (count == static_cast<int>(out.size()) && count > 0)
            m_closestHitFraction = out[static_cast<size_t>(count - 1)].distance / length;
        return m_closestHitFraction;
    }
};

struct OverlapQuery : btBroadphaseAabbCallback {
    PhysicsWorld::Impl* impl = nullptr;
    int mask = 0;
    bool triggers = false;
    std::span<Collider*> out;
    int count = 0;

    bool process(const btBroadphaseProxy* proxy) override {
        // Tested before the write below, so a further call with a full buffer stores nothing.
        // Results come in the order the broadphase visits them, not by distance.
        if (count >= static_cast<int>(out.size())) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* r = static_cast<const ColliderRec*>(object->getUserPointer());
        if (impl->Accepts(*r, mask, triggers) && impl->ProbeTouches(*r))
            out[static_cast<size_t>(count++)] = r->collider;
        return true;
    }
};

bool RayArguments(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;  // also rejects NaN
    unit = direction / len;
    // An infinite maxDistance is cut here to a finite length, which the end point of a ray or
    // sweep needs.
    length = std::min(maxDistance, kMaxRayDistance);
    return true;
}

}  // namespace

int PhysicsWorld::Impl::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                                bool triggers, RaycastHit* nearest, std::span<RaycastHit> all) {
    Vector3 unit;
    float length;
    if (!RayArguments(direction, maxDistance, unit, length)) return 0;
    Sync();
    RayQuery q;
    q.impl = this;
    q.mask = mask;
    q.triggers = triggers;
    q.from = Bt(origin);
    q.origin = origin;
    q.direction = unit;
    q.length = length;
    q.nearest = nearest;
    q.all = all;
    // Mesh triangles facing away from the ray are passed through.
    q.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    colliders.rayTest(q.from, Bt(origin + unit * length), q);
    return nearest ? (q.m_collisionObject ? 1 : 0) : q.count;
}

int PhysicsWorld::Impl::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                   float maxDistance, int mask, bool triggers, std::span<RaycastHit> out) {
    Vector3 unit;
    float length;
    if (!RayArguments(direction, maxDistance, unit, length) || !(radius >= 0.0f)) return 0;
    Sync();
    // A radius of 0 is accepted and raised to the smallest probe size; a negative or NaN one was
    // refused above.
    probeSphere.setUnscaledRadius(std::max(radius, kMinProbeSize));
    probe.setCollisionShape(&probeSphere);
    // The probe must be at the start pose before the sweep, since SweepQuery tests initial overlap
    // with it.
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(origin)));
    SweepQuery q;
    q.impl = this;
    q.mask = mask;
    q.triggers = triggers;
    q.direction = unit;
    q.length = length;
    q.out = out;
    const btTransform from(btQuaternion::getIdentity(), Bt(origin));
    const btTransform to(btQuaternion::getIdentity(), Bt(origin + unit * length));
    colliders.convexSweepTest(&probeSphere, from, to, q, 0.0f);
    return q.count;
}

int PhysicsWorld::Impl::Overlap(const btCollisionShape& shape, const btTransform& pose, int mask,
                                bool triggers, std::span<Collider*> out) {
    if (out.empty()) return 0;
    Sync();
    // The probe still points at this shape after the call returns, so a caller's shape has to
    // outlive its use there; both callers below pass a member.
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    btVector3 lo, hi;
    // The box around the posed shape only picks candidates; ProbeTouches decides each one.
    shape.getAabb(pose, lo, hi);
    OverlapQuery q;
    q.impl = this;
    q.mask = mask;
    q.triggers = triggers;
    q.out = out;
    queryBroadphase.aabbTest(lo, hi, q);
    return q.count;
}

int PhysicsWorld::Impl::OverlapSphere(const Vector3& p, float radius, int mask, bool triggers,
                                      std::span<Collider*> out) {
    if (!(radius >= 0.0f)) return 0;
    probeSphere.setUnscaledRadius(std::max(radius, kMinProbeSize));
    return Overlap(probeSphere, btTransform(btQuaternion::getIdentity(), Bt(p)), mask, triggers, out);
}

int PhysicsWorld::Impl::OverlapBox(const Vector3& c, const Vector3& half, const Quaternion& q, int mask,
                                   bool triggers, std::span<Collider*> out) {
    // Negative half extents count by their size, and a flat side is thickened to the minimum: (-2,
    // 0, 1) becomes 2, the minimum, 1.
    const Vector3 h = glm::max(glm::abs(half), Vector3(kMinProbeSize));
    // Only NaN differs from itself, so this refuses a NaN extent.
    if (!(h.x == h.x && h.y == h.y && h.z == h.z)) return 0;
    probeBox.emplace(Bt(h));
    return Overlap(*probeBox, btTransform(Bt(glm::normalize(q)), Bt(c)), mask, triggers, out);
}

}  // namespace engine
