#pragma once

// Internal to engine/physics: the state behind one PhysicsWorld, shared by its rooms and
// included only by their .cpp files (it names Bullet types, so no other header may include it).
//   PhysicsWorld.cpp     the service: construction, installation, the step in order
//   PhysicsBodies.cpp    shapes, collider and body records, keeping up with transforms, the
//                        work before and after Bullet steps
//   PhysicsContacts.cpp  pair filters, exact tests, contact pairing and event delivery
//   PhysicsQueries.cpp   rays, sweeps and overlaps (the static front is in Physics.cpp)
//   PhysicsBackend.cpp   the seam the components call

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

// Two Bullet worlds sit behind one PhysicsWorld:
// - the dynamics world simulates the bodies (one btRigidBody per Rigidbody, its solid colliders
//   as children of a compound shape) against the static solid colliders;
// - the collider world holds exactly one object per collider (triggers and body colliders too),
//   placed where the collider is. Queries and contact events run there, so every hit and every
//   contact names one collider, and each collider's own layer and trigger flag apply.
// Static solid colliders appear in both worlds and share their shape.

namespace engine {

namespace detail {

constexpr int kQueryObject = 1;  // user index of collider-world objects (user pointer: ColliderRec)
constexpr int kStaticSolid = 2;  // dynamics-world object of a static solid collider (ColliderRec)
constexpr int kBodyObject = 3;   // dynamics-world rigid body (BodyRec)
// Collider-world broadphase groups: static colliders never pair with each other.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr float kContactOffset = 0.01f;    // solid contacts count from this separation down
constexpr float kMaxRayDistance = 1.0e4f;  // "infinite" rays and sweeps stop here
constexpr float kMinProbeSize = 1.0e-5f;   // zero-sized query shapes become this small
constexpr float kDefaultFriction = 0.6f;

inline btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

inline btTransform PoseOf(const Transform& t) {
    return btTransform(Bt(t.rotation()), Bt(t.position()));
}
inline btTransform Shift(const btVector3& offset) {
    return btTransform(btQuaternion::getIdentity(), offset);
}

// Placements read back through transforms differ from Bullet's by float noise; a tenth of a
// millimetre is no move.
inline bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();  // q and -q are one rotation
    return std::min((qa - qb).length2(), (qa + qb).length2()) < 1e-10f;
}
inline bool Near(const Vector3& a, const Vector3& b) {
    return glm::dot(a - b, a - b) < 1e-10f;
}

/// Everything a transform chain says about a physics object: whether it moved (the newest
/// stamp), whether it was re-parented (a key over the parent pointers), and its depth.
struct Chain {
    uint64_t stamp = 0;
    uint64_t key = 1469598103934665603ull;
    int depth = 0;
};
inline Chain ChainOf(const Transform& t) {
    Chain c;
    for (const Transform* p = &t; p; p = p->parent()) {
        c.stamp = std::max(c.stamp, p->changeStamp());
        c.key = (c.key ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        ++c.depth;
    }
    return c;
}

inline Vector3 ShapeCenter(const Collider& c) {
    switch (c.shapeKind()) {
        case ColliderShape::Box:
            return static_cast<const BoxCollider&>(c).center();
        case ColliderShape::Sphere:
            return static_cast<const SphereCollider&>(c).center();
        case ColliderShape::Capsule:
            return static_cast<const CapsuleCollider&>(c).center();
        case ColliderShape::Mesh:
            return Vector3(0.0f);
    }
    return Vector3(0.0f);
}

/// Collects the deepest contact points of one exact pair test.
class ContactCollector : public btManifoldResult {
public:
    struct Point {
        btVector3 pointOnB;
        btVector3 normalOnB;  // from B towards A
        btScalar depth;
    };
    ContactCollector(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, btScalar threshold)
        : btManifoldResult(a, b) {
        m_closestPointDistanceThreshold = threshold;
    }
    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
        if (!(depth <= m_closestPointDistanceThreshold)) return;
        if (count < Collision::kMaxContacts) {
            points[static_cast<size_t>(count++)] = {pointOnB, normalOnB, depth};
            return;
        }
        auto shallowest = std::max_element(points.begin(), points.end(),
                                           [](const Point& x, const Point& y) { return x.depth < y.depth; });
        if (depth < shallowest->depth) *shallowest = {pointOnB, normalOnB, depth};
    }
    std::array<Point, Collision::kMaxContacts> points{};
    int count = 0;
};

/// The dynamics dispatcher applies the layer matrix, ignored pairs and detect-collisions every
/// step; a pair that stops qualifying loses its contact manifold so nothing keeps pushing.
class DynamicsDispatcher : public btCollisionDispatcher {
public:
    explicit DynamicsDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&NearCallback);
    }
    PhysicsWorld::Impl* impl = nullptr;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
};

struct BodyRec;

/// A record on its transform's mirror list (`Transform::mirror`): what a change of that transform
/// or an ancestor reaches.
struct MirrorLink {
    MirrorLink* next = nullptr;
    bool isBody = false;
    bool pending = false;  // on its world's list of records to bring up to date
};

// The records start on a cache line, with what the step's pair filters and the contact pass
// read of every record in its first line.
struct alignas(64) ColliderRec : MirrorLink {
    int64_t id = 0;
    BodyRec* body = nullptr;
    uint64_t movedAt = 0;  // the world's move count when it was last placed or reshaped
    // What the pair filters read of the collider and its object, taken at the first pair that
    // needs it after `filterAt` went stale (see `filterCount`): the filters of one step
    // run where no callback can change them. `hears`: the contact hooks that components of its
    // object or its body's object override, taken again once any component list changed
    // (`hearsChecked`: `ComponentLists::changes()` then) or the record stands for another body
    // (`hearsFor`: the body then).
    mutable uint64_t filterAt = 0;
    mutable uint64_t hearsChecked = ~uint64_t{0};
    mutable const BodyRec* hearsFor = nullptr;
    mutable int layer = 0;
    mutable bool trigger = false;
    mutable uint32_t hears = 0;
    bool inQuery = false;
    bool builtTrigger = false;
    int child = -1;  // index in the body's compound, -1 when not a child
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    GameObject* object = nullptr;             // the collider's, cached for the per-pair filters
    const Transform* transform = nullptr;     // the collider's, cached for the sync scan
    std::unique_ptr<btCollisionShape> shape;  // placed at `query`'s transform, scale baked in
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btBvhTriangleMeshShape> meshBase;
    btCollisionObject query;                         // in the collider world
    std::unique_ptr<btCollisionObject> solid;        // in the dynamics world while static and solid
    btTransform local = btTransform::getIdentity();  // relative to the body's object pose
    Vector3 scale{1.0f};
    float volume = 0.0f;
    uint64_t stamp = 0;
    uint64_t chainKey = 0;
    btTransform movedPose = btTransform::getIdentity();  // where it was then
    size_t index = 0;
};

struct alignas(64) BodyRec : MirrorLink {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // The body's flags as its pairs' filters read them (see ColliderRec).
    mutable uint64_t filterAt = 0;
    Vector3 contactVelocity{0.0f};
    mutable bool detects = true;
    mutable bool kinematic = false;
    bool isKinematic = false;  // as last applied to Bullet: what the step reads
    bool movePos = false, moveRot = false;
    bool drive = false;  // write the transform after this step
    bool wasActive = false;
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* rb = nullptr;
    GameObject* object = nullptr;  // the body's, cached for the per-pair filters
    const Transform* transform = nullptr;
    int64_t id = 0;
    std::vector<ColliderRec*> colliders;            // attached, solid and triggers
    std::vector<ColliderRec*> shapeless;            // under it, but with no shape to attach yet
    btTransform pose = btTransform::getIdentity();  // the object's world position and rotation
    btVector3 com{0, 0, 0};                         // centre of mass in the body frame
    std::optional<Vector3> explicitCom;             // local space, when set by hand
    uint64_t stamp = 0;
    uint64_t chainKey = 0;
    int depth = 0;
    size_t index = 0;
    bool dirty = true;    // compound and mass to rebuild
    bool direct = false;  // the body uses its one collider's shape itself, not the compound
    bool inWorld = false;
    btVector3 moveTo{0, 0, 0};
    btQuaternion turnTo = btQuaternion::getIdentity();
};

}  // namespace detail

using detail::BodyRec;
using detail::ColliderRec;
using detail::MirrorLink;

// ===================================================================== the world's state

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // 1. Bullet.
    btDefaultCollisionConfiguration config;
    detail::DynamicsDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld colliders{&queryDispatcher, &queryBroadphase, &config};
    btSphereShape probeSphere{1.0f};
    std::optional<btBoxShape> probeBox;
    btCollisionObject probe;

    // 2. Our records.
    std::vector<std::unique_ptr<ColliderRec>> colliderRecs;
    std::vector<std::unique_ptr<BodyRec>> bodyRecs;
    std::vector<BodyRec*> bodiesByDepth;
    std::vector<BodyRec*> written;
    // Records reached by transform changes, to bring up to date at the next sync.
    std::vector<BodyRec*> pendingBodies;
    std::vector<ColliderRec*> pendingColliders;
    std::vector<const Transform*> walk;
    std::vector<ColliderRec*> detached;     // a removed body's colliders, while they move
    std::vector<Collider*> childColliders;  // scratch of `AddBody`
    // Records of removed colliders and bodies, reset, for the next ones: pooled objects
    // enabled and disabled over and over allocate no records once warm.
    std::vector<std::unique_ptr<ColliderRec>> spareColliderRecs;
    std::vector<std::unique_ptr<BodyRec>> spareBodyRecs;
    std::unique_ptr<ColliderRec> TakeColliderRec();
    std::unique_ptr<BodyRec> TakeBodyRec();
    void Recycle(std::unique_ptr<ColliderRec> r);
    void Recycle(std::unique_ptr<BodyRec> b);
    bool depthDirty = false;
    bool structureDirty = false;
    // What the pair filters read, so that their answers are kept from step to step until one
    // of it changes: each collider's object layer (a plain field game code writes, so compared
    // each step; side by side with `colliderRecs`, at the same index, so the scan reads one
    // dense array), the layer matrix and the ignored pairs as last seen, and a flag the
    // changes that do come through here set (shapes, triggers, bodies' flags and colliders).
    struct WatchedLayer {
        const GameObject* object;
        int layer;
    };
    std::vector<WatchedLayer> watchedLayers;
    std::array<int, 32> layerMasks{};
    uint64_t ignoredVersion = 0;
    bool filtersChanged = true;
    /// Whether anything the pair filters read changed since the last call.
    bool WatchFilters();
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    detail::PairSet ignored;
    Stats stats;

    // 3. Contacts.
    struct PairState {
        int64_t idA, idB;  // idA < idB
        // Live while the pair is: removing a collider ends its pairs first.
        ColliderRec* a;
        ColliderRec* b;
        btBroadphasePair* source;  // the broadphase pair, during the pass that found it only
        bool trigger;
        int count;
        std::array<detail::ContactCollector::Point, Collision::kMaxContacts> points;
        bool shownA = false, shownB = false;  // each side heard the enter: only then an exit
    };
    enum class EventKind { Enter, Stay, Exit };
    /// One entry of a pass's snapshot. Enters and stays name their pair, which holds what they
    /// deliver while it lasts; exits name their full event (the pair is gone).
    struct Snapshot {
        EventKind kind;
        uint32_t index;  // in `pairs` when the pass began (a hint), or in `exits`
        int64_t idA, idB;
    };
    /// An event as delivered: the colliders and bodies as references, since callbacks may
    /// destroy them while it is under way. Built only where a component overrides its hook.
    struct Event {
        EventKind kind;
        bool trigger;
        int64_t idA, idB;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 velocityA{0.0f}, velocityB{0.0f};
        int count = 0;
        // A collision's enter or stay only, up to `count`: a trigger's are never read.
        std::array<detail::ContactCollector::Point, Collision::kMaxContacts> points;
        bool shownA = true, shownB = true;
    };
    std::vector<PairState> pairs, next, fresh;
    // Per pass: for each pair of `pairs`, what became of it (`kPairGone`, `kPairKept` or its
    // new state's index in `fresh`) and the broadphase pair that found it; the new pairs'
    // indices in `fresh`.
    static constexpr uint32_t kPairGone = UINT32_MAX, kPairKept = UINT32_MAX - 1;
    std::vector<uint32_t> status;
    std::vector<btBroadphasePair*> sources;
    std::vector<uint32_t> added;
    uint64_t moves = 0;      // placements and reshapes of collider-world objects so far
    uint64_t passStart = 0;  // `moves` when the last contact pass began
    std::vector<Snapshot> events;
    std::vector<Event> exits, exitQueue, exitBatch;
    /// A listener of a delivery under way. The first is called before any callback of its
    /// delivery runs, so it is known live; the others are followed by reference (a live
    /// component's object is live too).
    struct Receiver {
        Component* first = nullptr;
        Ref<Component> later;
    };
    std::vector<Receiver> receivers;  // the snapshots of the deliveries under way
    bool dispatching = false;

    // Records.
    void AddCollider(Collider& c);
    void RemoveCollider(ColliderRec& r);
    void ColliderChanged(ColliderRec& r);
    void AddBody(Rigidbody& rb);
    void RemoveBody(BodyRec& b);
    BodyRec* FindBody(const Collider& c) const;
    btTransform Place(const ColliderRec& r, Vector3& scale) const;
    void BuildShape(ColliderRec& r);
    void InsertObjects(ColliderRec& r);
    void RemoveObjects(ColliderRec& r);
    void Reattach(ColliderRec& r, BodyRec* body);
    void Rebuild(BodyRec& b);
    void SetBodyShape(BodyRec& b, btCollisionShape* shape);
    void ApplyMass(BodyRec& b);
    void ApplyGravity(BodyRec& b);
    void ApplyKinematic(BodyRec& b);
    /// The sweep of a continuous collision-detection mode (Bullet's motion threshold), off when discrete.
    void ApplyCollisionDetection(BodyRec& b);
    btVector3 Inertia(const BodyRec& b) const;

    // Stepping.
    void Link(MirrorLink& m, const Transform& t);
    void Unlink(MirrorLink& m, const Transform& t);
    void CollectChanges();
    void Sync();
    void Teleport(BodyRec& b);
    void MoveCollider(ColliderRec& r);
    void Step(float step);
    void PreStep(BodyRec& b, float step);
    void DriveTransforms();
    void SetGravity(const Vector3& g);

    // Filters and exact tests.
    // Advanced at a step when anything the filters read changed since the last one (see
    // `WatchFilters`); 0 outside steps, where the filters read everything afresh.
    uint64_t filterCount = 0, filterNow = 0;
    const ColliderRec& Filtered(const ColliderRec& r) const;
    const BodyRec& Filtered(const BodyRec& b) const;
    bool Ignored(int64_t a, int64_t b) const {
        return !ignored.empty() && ignored.Contains(detail::MakeKey(a, b));
    }
    enum class PairKind { None, Trigger, Collision };
    PairKind Classify(const ColliderRec& a, const ColliderRec& b) const;
    bool DynamicsPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    using ContactPoints = std::array<detail::ContactCollector::Point, Collision::kMaxContacts>;
    /// Exact test of two placed objects: the number of contact points at or below `threshold`
    /// separation (up to four, the deepest), 0 when apart.
    int Touch(const btCollisionObject& a, const btCollisionObject& b, btScalar threshold,
              ContactPoints* points);

    // Contacts.
    void UpdateContacts();
    Event MakeEvent(EventKind kind, const PairState& p) const;
    void EndContacts(int64_t id);
    void FlushExits();
    void Deliver(const Snapshot& s);
    void Deliver(const Event& e);
    /// One side's part of an event; its listeners are looked for only when `mayHear`.
    void DeliverSide(const Event& e, bool sideA, bool mayHear);
    /// The contact hooks (`HookBits`) overridden on the collider's object and its body's object.
    uint32_t HeardHooks(const ColliderRec& r) const;
    /// Whether one side of an event under way may hear `hook`, after callbacks ran.
    bool MayHear(const Event& e, bool sideA, uint32_t hook) const;
    PairState* FindPair(int64_t idA, int64_t idB);
    PairState* FindPair(int64_t idA, int64_t idB, size_t hint) {
        if (hint < pairs.size() && pairs[hint].idA == idA && pairs[hint].idB == idB) return &pairs[hint];
        return FindPair(idA, idB);
    }
    /// Whether two placed trigger shapes overlap, answered without a general exact test where
    /// one is a sphere; empty where a general test must answer.
    static std::optional<bool> SphereOverlap(const btCollisionObject& a, const btCollisionObject& b);
    void ColliderDestroyed(int64_t id);

    // Queries.
    bool Accepts(const ColliderRec& r, int mask, bool triggers) const;
    bool HitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
    bool ProbeTouches(const ColliderRec& r) { return Touch(probe, r.query, 0.0f, nullptr) > 0; }
    int Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, bool triggers,
                RaycastHit* nearest, std::span<RaycastHit> all);
    int SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                   bool triggers, std::span<RaycastHit> out);
    int Overlap(const btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                std::span<Collider*> out);
    int OverlapSphere(const Vector3& p, float radius, int mask, bool triggers, std::span<Collider*> out);
    int OverlapBox(const Vector3& c, const Vector3& half, const Quaternion& q, int mask, bool triggers,
                   std::span<Collider*> out);
};

namespace detail {
// The one place that reads the components' private record pointers.
ColliderRec* RecOf(const Collider& c);
BodyRec* RecOf(const Rigidbody& rb);
}  // namespace detail

}  // namespace engine
