#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Two Bullet worlds sit behind one PhysicsWorld:
// - the dynamics world simulates the bodies (one btRigidBody per Rigidbody, its solid colliders
//   as children of a compound shape) against the static solid colliders;
// - the collider world holds exactly one object per collider (triggers and body colliders too),
//   placed where the collider is. Queries and contact events run there, so every hit and every
//   contact names one collider, and each collider's own layer and trigger flag apply.
// Static solid colliders appear in both worlds and share their shape.

namespace engine {

using detail::PhysicsBackend;

namespace {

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

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

btTransform PoseOf(const Transform& t) {
    return btTransform(Bt(t.rotation()), Bt(t.position()));
}
btTransform Shift(const btVector3& offset) {
    return btTransform(btQuaternion::getIdentity(), offset);
}

// Placements read back through transforms differ from Bullet's by float noise; a tenth of a
// millimetre is no move.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();  // q and -q are one rotation
    return std::min((qa - qb).length2(), (qa + qb).length2()) < 1e-10f;
}
bool Near(const Vector3& a, const Vector3& b) {
    return glm::dot(a - b, a - b) < 1e-10f;
}

/// Everything a transform chain says about a physics object: whether it moved (the newest
/// stamp), whether it was re-parented (a key over the parent pointers), and its depth.
struct Chain {
    uint64_t stamp = 0;
    uint64_t key = 1469598103934665603ull;
    int depth = 0;
};
Chain ChainOf(const Transform& t) {
    Chain c;
    for (const Transform* p = &t; p; p = p->parent()) {
        c.stamp = std::max(c.stamp, p->changeStamp());
        c.key = (c.key ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        ++c.depth;
    }
    return c;
}

Vector3 ShapeCenter(const Collider& c) {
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

struct PairKey {
    int64_t a, b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<int64_t>()(k.a) * 1000003u ^ std::hash<int64_t>()(k.b);
    }
};
PairKey MakeKey(int64_t x, int64_t y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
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

}  // namespace

namespace detail {

struct BodyRec;

struct ColliderRec {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, cached for the sync scan
    int64_t id = 0;
    std::unique_ptr<btCollisionShape> shape;  // placed at `query`'s transform, scale baked in
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btBvhTriangleMeshShape> meshBase;
    btCollisionObject query;                   // in the collider world
    std::unique_ptr<btCollisionObject> solid;  // in the dynamics world while static and solid
    BodyRec* body = nullptr;
    btTransform local = btTransform::getIdentity();  // relative to the body's object pose
    Vector3 scale{1.0f};
    float volume = 0.0f;
    uint64_t stamp = 0;
    uint64_t chainKey = 0;
    size_t index = 0;
    int child = -1;  // index in the body's compound, -1 when not a child
    bool inQuery = false;
    bool builtTrigger = false;
};

struct BodyRec {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* rb = nullptr;
    const Transform* transform = nullptr;
    int64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> colliders;            // attached, solid and triggers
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
    bool movePos = false, moveRot = false;
    btVector3 moveTo{0, 0, 0};
    btQuaternion turnTo = btQuaternion::getIdentity();
    bool drive = false;  // write the transform after this step
    bool wasActive = false;
    Vector3 contactVelocity{0.0f};
};

}  // namespace detail

using detail::BodyRec;
using detail::ColliderRec;

// ===================================================================== the world's state

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // 1. Bullet.
    btDefaultCollisionConfiguration config;
    DynamicsDispatcher dispatcher{&config};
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
    bool depthDirty = false;
    bool structureDirty = false;
    uint64_t syncedCount = ~0ull;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::unordered_set<PairKey, PairKeyHash> ignored;
    Stats stats;

    // 3. Contacts.
    struct PairState {
        int64_t idA, idB;  // idA < idB
        bool trigger;
        Ref<Collider> a, b;
        int count;
        std::array<ContactCollector::Point, Collision::kMaxContacts> points;
        bool shownA = false, shownB = false;  // each side heard the enter: only then an exit
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        int64_t idA, idB;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 velocityA{0.0f}, velocityB{0.0f};
        int count = 0;
        std::array<ContactCollector::Point, Collision::kMaxContacts> points{};
        bool shownA = true, shownB = true;
    };
    std::vector<PairState> pairs, next;
    std::vector<Event> events, exitQueue, exitBatch;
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
    btVector3 Inertia(const BodyRec& b) const;

    // Stepping.
    void Sync();
    void Teleport(BodyRec& b);
    void MoveCollider(ColliderRec& r);
    void Step(float step);
    void PreStep(BodyRec& b, float step);
    void DriveTransforms();
    void SetGravity(const Vector3& g);

    // Filters and exact tests.
    bool Ignored(int64_t a, int64_t b) const { return !ignored.empty() && ignored.count(MakeKey(a, b)) != 0; }
    enum class PairKind { None, Trigger, Collision };
    PairKind Classify(const ColliderRec& a, const ColliderRec& b) const;
    bool DynamicsPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    using ContactPoints = std::array<ContactCollector::Point, Collision::kMaxContacts>;
    /// Exact test of two placed objects: the number of contact points at or below `threshold`
    /// separation (up to four, the deepest), 0 when apart.
    int Touch(const btCollisionObject& a, const btCollisionObject& b, btScalar threshold,
              ContactPoints* points);

    // Contacts.
    void UpdateContacts();
    Event MakeEvent(EventKind kind, const PairState& p) const;
    void EndContacts(int64_t id);
    void FlushExits();
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, bool sideA);
    PairState* FindPair(int64_t idA, int64_t idB);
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
using detail::RecOf;

namespace {

void DynamicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    auto& self = static_cast<DynamicsDispatcher&>(dispatcher);
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!self.impl->DynamicsPairAllowed(a, b)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The current world's physics, cached so that queries do not search the service list.
struct CurrentCache {
    World* world = nullptr;
    PhysicsWorld* physics = nullptr;
};
CurrentCache g_cache;

}  // namespace

// ===================================================================== construction

PhysicsWorld::Impl::Impl() {
    dispatcher.impl = this;
    const PhysicsSettings& s = PhysicsSettings::Current();
    gravity = s.gravity;
    queriesHitTriggers = s.queriesHitTriggers;
    dynamics.setGravity(Bt(gravity));
    dynamics.setForceUpdateAllAabbs(false);
    colliders.setForceUpdateAllAabbs(false);
    probe.setUserIndex(0);
}

PhysicsWorld::Impl::~Impl() {
    // Components still registered (a world torn down out of order) let go of their records.
    for (auto& r : colliderRecs) {
        if (r->inQuery) colliders.removeCollisionObject(&r->query);
        if (r->solid) dynamics.removeCollisionObject(r->solid.get());
        PhysicsBackend::SetRec(*r->collider, nullptr);
    }
    for (auto& b : bodyRecs) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        PhysicsBackend::SetRec(*b->rb, nullptr);
    }
    colliderRecs.clear();
    bodyRecs.clear();
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (g_cache.physics == this) g_cache = {};
}

PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (auto* existing = world.GetService<PhysicsWorld>()) return *existing;
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld& physics = *owned;
    world.AddService(std::move(owned));
    return physics;
}

PhysicsWorld& PhysicsWorld::Current() {
    World& world = World::Current();
    if (g_cache.world == &world && g_cache.physics) return *g_cache.physics;
    PhysicsWorld& physics = Install(world);
    g_cache = {&world, &physics};
    return physics;
}

void PhysicsWorld::OnSimulate(float step) {
    _impl->Step(step);
}

Vector3 PhysicsWorld::gravity() const {
    return _impl->gravity;
}
void PhysicsWorld::SetGravity(const Vector3& value) {
    _impl->SetGravity(value);
}
bool PhysicsWorld::queriesHitTriggers() const {
    return _impl->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool value) {
    _impl->queriesHitTriggers = value;
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s = _impl->stats;
    s.bodies = static_cast<int>(_impl->bodyRecs.size());
    s.colliders = static_cast<int>(_impl->colliderRecs.size());
    s.contactPairs = static_cast<int>(_impl->pairs.size());
    return s;
}

// ===================================================================== colliders

BodyRec* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (BodyRec* b = RecOf(*rb); b && b->world == this) return b;
    return nullptr;
}

btTransform PhysicsWorld::Impl::Place(const ColliderRec& r, Vector3& scale) const {
    const Transform& t = r.collider->transform();
    const Matrix4x4 m = t.localToWorldMatrix();
    const Vector3 center = Vector3(m * Vector4(ShapeCenter(*r.collider), 1.0f));
    scale = t.lossyScale();
    return btTransform(Bt(t.rotation()), Bt(center));
}

void PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
    r.shape.reset();
    r.meshBase.reset();
    r.meshArray.reset();
    r.builtTrigger = r.collider->isTrigger();
    const Vector3 s = r.scale;
    const float pi = 3.14159265f;
    switch (r.collider->shapeKind()) {
        case ColliderShape::Box: {
            const Vector3 half = glm::abs(static_cast<const BoxCollider&>(*r.collider).size() * s) * 0.5f;
            r.shape = std::make_unique<btBoxShape>(Bt(half));
            r.volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Sphere: {
            const float radius =
                std::max(0.0f, static_cast<const SphereCollider&>(*r.collider).radius()) * MaxAbs(s);
            r.shape = std::make_unique<btSphereShape>(radius);
            r.volume = 4.0f / 3.0f * pi * radius * radius * radius;
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cc = static_cast<const CapsuleCollider&>(*r.collider);
            const int axis = std::clamp(cc.direction(), 0, 2);
            const Vector3 a = glm::abs(s);
            const float across = axis == 0   ? std::max(a.y, a.z)
                                 : axis == 1 ? std::max(a.x, a.z)
                                             : std::max(a.x, a.y);
            const float radius = std::max(0.0f, cc.radius()) * across;
            const float height = std::max(0.0f, cc.height()) * a[axis];
            const float cylinder = std::max(0.0f, height - 2.0f * radius);
            if (axis == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 1)
                r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else
                r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            r.volume = pi * radius * radius * cylinder + 4.0f / 3.0f * pi * radius * radius * radius;
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mc = static_cast<const MeshCollider&>(*r.collider);
            const auto& v = mc.vertices();
            if (v.empty() || mc.triangleCount() == 0) return;
            // Triangles read from content bypass SetMesh: check them before Bullet reads them.
            if (std::string problem = MeshCollider::Problem(v, mc.indices()); !problem.empty()) {
                Log::Error("MeshCollider on '" + r.collider->gameObject().name +
                               "': fields 'vertices' and 'indices': " + problem +
                               "; the collider takes no part in physics",
                           &r.collider->gameObject());
                return;
            }
            if (mc.convex()) {
                auto hull = std::make_unique<btConvexHullShape>(&v[0].x, static_cast<int>(v.size()),
                                                                static_cast<int>(sizeof(Vector3)));
                // Bullet puts a hull's margin outside its points and its ray test fails with
                // none: a millimetre keeps the surface where the mesh is.
                hull->setMargin(0.001f);
                hull->setLocalScaling(Bt(s));
                r.shape = std::move(hull);
            } else {
                r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    mc.triangleCount(), const_cast<int*>(mc.indices().data()),
                    static_cast<int>(3 * sizeof(int)), static_cast<int>(v.size()),
                    const_cast<btScalar*>(&v[0].x), static_cast<int>(sizeof(Vector3)));
                r.meshBase = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true, true);
                r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(r.meshBase.get(), Bt(s));
            }
            btVector3 lo, hi;
            r.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            r.volume = std::max(0.0f, d.x() * d.y() * d.z());
            break;
        }
    }
}

void PhysicsWorld::Impl::InsertObjects(ColliderRec& r) {
    if (!r.shape) return;
    r.query.setCollisionShape(r.shape.get());
    if (r.body)
        colliders.addCollisionObject(&r.query, kBodyGroup, kStaticGroup | kBodyGroup);
    else
        colliders.addCollisionObject(&r.query, kStaticGroup, kBodyGroup);
    r.inQuery = true;
    const bool trigger = r.collider->isTrigger();
    if (r.body) {
        r.local = r.body->pose.inverseTimes(r.query.getWorldTransform());
        r.body->colliders.push_back(&r);
        if (!trigger) {
            r.body->dirty = true;
            structureDirty = true;
        }
    } else if (!trigger) {
        r.solid = std::make_unique<btCollisionObject>();
        r.solid->setCollisionShape(r.shape.get());
        r.solid->setWorldTransform(r.query.getWorldTransform());
        r.solid->setUserPointer(&r);
        r.solid->setUserIndex(kStaticSolid);
        r.solid->setFriction(kDefaultFriction);
        dynamics.addCollisionObject(r.solid.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

void PhysicsWorld::Impl::RemoveObjects(ColliderRec& r) {
    if (r.inQuery) {
        colliders.removeCollisionObject(&r.query);
        r.inQuery = false;
    }
    if (r.solid) {
        dynamics.removeCollisionObject(r.solid.get());
        r.solid.reset();
    }
    if (r.body) {
        BodyRec& b = *r.body;
        b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), &r), b.colliders.end());
        if (r.child >= 0) {
            // Neither the body nor its compound may keep a shape that may be freed before the
            // rebuild.
            if (b.direct) {
                SetBodyShape(b, b.compound.get());
                b.direct = false;
            }
            b.compound->removeChildShape(r.shape.get());
            for (ColliderRec* other : b.colliders) other->child = -1;
            b.dirty = true;
            structureDirty = true;
        }
        r.body = nullptr;
        r.child = -1;
    }
}

void PhysicsWorld::Impl::Reattach(ColliderRec& r, BodyRec* body) {
    RemoveObjects(r);
    r.body = body;
    InsertObjects(r);
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    auto owned = std::make_unique<ColliderRec>();
    ColliderRec& r = *owned;
    r.world = this;
    r.collider = &c;
    r.transform = &c.transform();
    r.id = c.GetInstanceID();
    r.query.setUserPointer(&r);
    r.query.setUserIndex(kQueryObject);
    const Chain chain = ChainOf(c.transform());
    r.chainKey = chain.key;
    r.stamp = Transform::ChangeCount();
    Sync();  // bodies must sit where their transforms say before this collider is placed under one
    r.query.setWorldTransform(Place(r, r.scale));
    BuildShape(r);
    r.body = FindBody(c);
    r.index = colliderRecs.size();
    colliderRecs.push_back(std::move(owned));
    PhysicsBackend::SetRec(c, &r);
    InsertObjects(r);
}

void PhysicsWorld::Impl::RemoveCollider(ColliderRec& r) {
    const int64_t id = r.id;
    Collider& c = *r.collider;
    // Collect the exits while the body is still known; deliver them once the record is gone.
    const bool wasDispatching = dispatching;
    dispatching = true;
    EndContacts(id);
    RemoveObjects(r);
    PhysicsBackend::SetRec(c, nullptr);
    const size_t index = r.index;
    std::swap(colliderRecs[index], colliderRecs.back());
    colliderRecs[index]->index = index;
    colliderRecs.pop_back();
    if (!wasDispatching) {
        FlushExits();
        dispatching = false;
    }
}

void PhysicsWorld::Impl::ColliderChanged(ColliderRec& r) {
    Sync();
    const bool trigger = r.collider->isTrigger();
    if (r.collider->shapeKind() == ColliderShape::Sphere && r.shape && trigger == r.builtTrigger) {
        // The common run-time change (a growing trigger sphere): resize in place.
        const float radius =
            std::max(0.0f, static_cast<const SphereCollider&>(*r.collider).radius()) * MaxAbs(r.scale);
        static_cast<btSphereShape&>(*r.shape).setUnscaledRadius(radius);
        r.volume = 4.0f / 3.0f * 3.14159265f * radius * radius * radius;
        r.query.setWorldTransform(Place(r, r.scale));
        if (r.inQuery) colliders.updateSingleAabb(&r.query);
        if (r.solid) {
            r.solid->setWorldTransform(r.query.getWorldTransform());
            dynamics.updateSingleAabb(r.solid.get());
        }
        if (r.body) {
            r.local = r.body->pose.inverseTimes(r.query.getWorldTransform());
            if (!trigger) {
                r.body->dirty = true;
                structureDirty = true;
            }
        }
        return;
    }
    BodyRec* body = r.body;
    RemoveObjects(r);
    r.query.setWorldTransform(Place(r, r.scale));
    BuildShape(r);
    r.body = body;
    InsertObjects(r);
}

// ===================================================================== bodies

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    Sync();
    auto owned = std::make_unique<BodyRec>();
    BodyRec& b = *owned;
    b.world = this;
    b.rb = &rb;
    b.transform = &rb.transform();
    b.id = rb.GetInstanceID();
    b.compound = std::make_unique<btCompoundShape>(false, 4);
    b.pose = PoseOf(rb.transform());
    const Chain chain = ChainOf(rb.transform());
    b.stamp = Transform::ChangeCount();
    b.chainKey = chain.key;
    b.depth = chain.depth;
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), 1e-7f), nullptr, b.compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = kDefaultFriction;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    info.m_startWorldTransform = b.pose;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.index = bodyRecs.size();
    bodyRecs.push_back(std::move(owned));
    bodiesByDepth.push_back(&b);
    depthDirty = true;
    PhysicsBackend::SetRec(rb, &b);
    ApplyKinematic(b);
    if (!rb.isKinematic()) {
        b.body->setLinearVelocity(Bt(PhysicsBackend::StashedVelocity(rb)));
        b.body->setAngularVelocity(Bt(PhysicsBackend::StashedAngularVelocity(rb)));
    }
    if (rb.freezeRotation()) b.body->setAngularFactor(0.0f);
    // Colliders already in the world under this body now belong to it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        ColliderRec* r = RecOf(*c);
        if (!r || r->world != this) continue;
        BodyRec* nearest = FindBody(*c);
        if (nearest != r->body) Reattach(*r, nearest);
    }
    b.dirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyRec& b) {
    if (b.inWorld) {
        dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    PhysicsBackend::SetRec(*b.rb, nullptr);
    // Its colliders go to the next body up, or become static.
    std::vector<ColliderRec*> attached = b.colliders;
    for (ColliderRec* r : attached) Reattach(*r, FindBody(*r->collider));
    bodiesByDepth.erase(std::remove(bodiesByDepth.begin(), bodiesByDepth.end(), &b), bodiesByDepth.end());
    const size_t index = b.index;
    std::swap(bodyRecs[index], bodyRecs.back());
    bodyRecs[index]->index = index;
    bodyRecs.pop_back();
}

btVector3 PhysicsWorld::Impl::Inertia(const BodyRec& b) const {
    const float mass = std::max(b.rb->mass(), 1e-7f);
    float total = 0.0f;
    int count = 0;
    for (const ColliderRec* r : b.colliders)
        if (r->child >= 0) {
            total += r->volume;
            ++count;
        }
    if (count == 0) return btVector3(1, 1, 1) * (0.1f * mass);  // a solid ball of half a metre
    btVector3 inertia(0, 0, 0);
    for (const ColliderRec* r : b.colliders) {
        if (r->child < 0) continue;
        const float m = total > 0.0f ? mass * r->volume / total : mass / static_cast<float>(count);
        btVector3 own(0, 0, 0);
        if (r->shape->isConvex()) {
            r->shape->calculateLocalInertia(m, own);
        } else {
            btVector3 lo, hi;
            r->shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            own = btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                            d.x() * d.x() + d.y() * d.y()) *
                  (m / 12.0f);
        }
        const btVector3 offset = r->local.getOrigin() - b.com;  // parallel axes
        const btVector3 sq = offset * offset;
        inertia += own + btVector3(sq.y() + sq.z(), sq.x() + sq.z(), sq.x() + sq.y()) * m;
    }
    for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], 1e-6f);
    return inertia;
}

void PhysicsWorld::Impl::ApplyGravity(BodyRec& b) {
    const bool on = b.rb->useGravity() && !b.rb->isKinematic();
    b.body->setGravity(on ? Bt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplyMass(BodyRec& b) {
    if (b.rb->isKinematic())
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    else
        b.body->setMassProps(std::max(b.rb->mass(), 1e-7f), Inertia(b));
    b.body->updateInertiaTensor();
    ApplyGravity(b);
}

void PhysicsWorld::Impl::ApplyKinematic(BodyRec& b) {
    if (b.inWorld) dynamics.removeRigidBody(b.body.get());
    btRigidBody& body = *b.body;
    const bool kinematic = b.rb->isKinematic();
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    ApplyMass(b);
    dynamics.addRigidBody(&body);
    b.inWorld = true;
}

void PhysicsWorld::Impl::SetBodyShape(BodyRec& b, btCollisionShape* shape) {
    if (b.body->getCollisionShape() == shape) return;
    b.body->setCollisionShape(shape);
    // Pairs keep the algorithm made for the old shape: drop them.
    if (b.inWorld && b.body->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
}

void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    // Centre of mass: set by hand, or the volume-weighted centre of the solid colliders.
    btVector3 com(0, 0, 0);
    const Vector3 scale = b.rb->transform().lossyScale();
    if (b.explicitCom) {
        com = Bt(*b.explicitCom * scale);
    } else {
        float total = 0.0f;
        int count = 0;
        btVector3 sum(0, 0, 0), plain(0, 0, 0);
        for (const ColliderRec* r : b.colliders) {
            if (r->collider->isTrigger() || !r->shape) continue;
            sum += r->local.getOrigin() * r->volume;
            plain += r->local.getOrigin();
            total += r->volume;
            ++count;
        }
        if (total > 1e-12f)
            com = sum / total;
        else if (count > 0)
            com = plain / static_cast<float>(count);
    }
    b.com = com;
    ColliderRec* only = nullptr;
    for (ColliderRec* r : b.colliders) {
        if (r->collider->isTrigger() || !r->shape) {
            r->child = -1;
            continue;
        }
        only = compound.getNumChildShapes() == 0 ? r : nullptr;
        r->child = compound.getNumChildShapes();
        compound.addChildShape(Shift(-com) * r->local, r->shape.get());
    }
    // One collider centred on the body and turned with it (the usual case) is used as the
    // body's shape itself: Bullet's compound pairs cost more and allocate as they come and go.
    const bool direct = only && compound.getNumChildShapes() == 1 &&
                        Near(compound.getChildTransform(0), btTransform::getIdentity());
    SetBodyShape(b, direct ? only->shape.get() : b.compound.get());
    b.direct = direct;
    ApplyMass(b);
    const btTransform frame = b.pose * Shift(com);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    if (b.inWorld) dynamics.updateSingleAabb(b.body.get());
    b.dirty = false;
}

// ===================================================================== keeping up with transforms

void PhysicsWorld::Impl::Teleport(BodyRec& b) {
    b.pose = PoseOf(b.rb->transform());
    const btTransform frame = b.pose * Shift(b.com);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    if (!b.rb->isKinematic()) b.body->activate(true);
    if (b.inWorld) dynamics.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::MoveCollider(ColliderRec& r) {
    Vector3 scale;
    const btTransform pose = Place(r, scale);
    if (!Near(scale, r.scale)) {
        BodyRec* body = r.body;
        RemoveObjects(r);
        r.scale = scale;
        r.query.setWorldTransform(pose);
        BuildShape(r);
        r.body = body;
        InsertObjects(r);
        return;
    }
    r.query.setWorldTransform(pose);
    if (r.inQuery) colliders.updateSingleAabb(&r.query);
    if (r.solid) {
        r.solid->setWorldTransform(pose);
        dynamics.updateSingleAabb(r.solid.get());
    }
    if (r.body) {
        const btTransform local = r.body->pose.inverseTimes(pose);
        if (!Near(local, r.local)) {
            r.local = local;
            if (r.child >= 0 && r.body->direct) {
                // No longer centred on the body: back to a compound.
                r.body->dirty = true;
                structureDirty = true;
            } else if (r.child >= 0 && r.child < r.body->compound->getNumChildShapes()) {
                r.body->compound->updateChildTransform(r.child, Shift(-r.body->com) * local, true);
                if (r.body->inWorld) dynamics.updateSingleAabb(r.body->body.get());
            }
        }
    }
}

void PhysicsWorld::Impl::Sync() {
    const uint64_t now = Transform::ChangeCount();
    if (now != syncedCount) {
        ++stats.syncs;
        for (auto& owned : bodyRecs) {
            BodyRec& b = *owned;
            const Chain chain = ChainOf(*b.transform);
            if (chain.stamp <= b.stamp) continue;
            b.stamp = now;
            if (chain.key != b.chainKey) {
                b.chainKey = chain.key;
                b.depth = chain.depth;
                depthDirty = true;
            }
            Teleport(b);
        }
        for (size_t i = 0; i < colliderRecs.size(); ++i) {
            ColliderRec& r = *colliderRecs[i];
            const Chain chain = ChainOf(*r.transform);
            if (chain.stamp <= r.stamp) continue;
            r.stamp = now;
            if (chain.key != r.chainKey) {
                // Re-parented: it may belong to another body now.
                r.chainKey = chain.key;
                BodyRec* nearest = FindBody(*r.collider);
                if (nearest != r.body) {
                    RemoveObjects(r);
                    r.query.setWorldTransform(Place(r, r.scale));
                    BuildShape(r);
                    r.body = nearest;
                    InsertObjects(r);
                    continue;
                }
            }
            MoveCollider(r);
        }
        syncedCount = now;
    }
    if (structureDirty) {
        structureDirty = false;
        for (auto& b : bodyRecs)
            if (b->dirty) Rebuild(*b);
    }
}

void PhysicsWorld::Impl::SetGravity(const Vector3& g) {
    gravity = g;
    dynamics.setGravity(Bt(g));
    for (auto& b : bodyRecs) {
        ApplyGravity(*b);
        if (!b->rb->isKinematic()) b->body->activate(true);
    }
}

// ===================================================================== the step

void PhysicsWorld::Impl::PreStep(BodyRec& b, float step) {
    btRigidBody& body = *b.body;
    const bool kinematic = b.rb->isKinematic();
    if (b.movePos || b.moveRot) {
        btTransform pose = b.pose;
        if (b.movePos) pose.setOrigin(b.moveTo);
        if (b.moveRot) pose.setRotation(b.turnTo);
        const btTransform frame = pose * Shift(b.com);
        body.setWorldTransform(frame);
        // A kinematic body keeps its previous placement as the start of the move, so the step
        // sees it sweep (and push); a dynamic one jumps.
        if (!kinematic) {
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
        }
        if (b.inWorld) dynamics.updateSingleAabb(&body);
        b.pose = pose;
        b.movePos = b.moveRot = false;
        b.drive = true;
    }
    b.wasActive = body.isActive();
    if (!kinematic && b.wasActive) {
        const float lin = std::max(0.0f, 1.0f - b.rb->drag() * step);
        const float ang = std::max(0.0f, 1.0f - b.rb->angularDrag() * step);
        if (lin != 1.0f) body.setLinearVelocity(body.getLinearVelocity() * lin);
        if (ang != 1.0f) body.setAngularVelocity(body.getAngularVelocity() * ang);
    }
    b.contactVelocity = kinematic ? Vector3(0.0f) : ToVec(body.getLinearVelocity());
}

void PhysicsWorld::Impl::DriveTransforms() {
    if (depthDirty) {
        std::stable_sort(bodiesByDepth.begin(), bodiesByDepth.end(),
                         [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
        depthDirty = false;
    }
    written.clear();
    for (BodyRec* b : bodiesByDepth) {
        btRigidBody& body = *b->body;
        const bool kinematic = b->rb->isKinematic();
        if (kinematic) b->contactVelocity = ToVec(body.getLinearVelocity());
        if (!b->drive && (kinematic || !(b->wasActive || body.isActive()))) continue;
        b->drive = false;
        b->pose = body.getWorldTransform() * Shift(-b->com);
        b->rb->transform().SetPositionAndRotation(ToVec(b->pose.getOrigin()), ToQuat(b->pose.getRotation()));
        written.push_back(b);
    }
    const uint64_t now = Transform::ChangeCount();
    for (BodyRec* b : written) b->stamp = now;
}

void PhysicsWorld::Impl::Step(float step) {
    ++stats.steps;
    Sync();
    for (auto& b : bodyRecs) PreStep(*b, step);
    dynamics.stepSimulation(step, 0, step);
    DriveTransforms();
    Sync();
    UpdateContacts();
}

// ===================================================================== filters and exact tests

PhysicsWorld::Impl::PairKind PhysicsWorld::Impl::Classify(const ColliderRec& a, const ColliderRec& b) const {
    const BodyRec* ba = a.body;
    const BodyRec* bb = b.body;
    if ((!ba && !bb) || ba == bb) return PairKind::None;
    if ((ba && !ba->rb->detectCollisions()) || (bb && !bb->rb->detectCollisions())) return PairKind::None;
    const bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
    if (!trigger) {
        const bool dynamicA = ba && !ba->rb->isKinematic();
        const bool dynamicB = bb && !bb->rb->isKinematic();
        if (!dynamicA && !dynamicB) return PairKind::None;
    }
    if (Layers::GetIgnoreLayerCollision(a.collider->gameObject().layer, b.collider->gameObject().layer))
        return PairKind::None;
    if (Ignored(a.id, b.id)) return PairKind::None;
    return trigger ? PairKind::Trigger : PairKind::Collision;
}

bool PhysicsWorld::Impl::DynamicsPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // The solid colliders behind a dynamics-world object.
    auto solids = [](const btCollisionObject* o, const ColliderRec* const*& begin,
                     const ColliderRec* const*& end, const ColliderRec*& single) -> bool {
        if (o->getUserIndex() == kStaticSolid) {
            single = static_cast<const ColliderRec*>(o->getUserPointer());
            begin = &single;
            end = begin + 1;
            return true;
        }
        if (o->getUserIndex() == kBodyObject) {
            const auto* body = static_cast<const BodyRec*>(o->getUserPointer());
            if (!body->rb->detectCollisions()) return false;
            begin = body->colliders.data();
            end = begin + body->colliders.size();
            return true;
        }
        return false;
    };
    const ColliderRec* const* a0;
    const ColliderRec* const* a1;
    const ColliderRec* const* b0;
    const ColliderRec* const* b1;
    const ColliderRec* sa = nullptr;
    const ColliderRec* sb = nullptr;
    if (!solids(a, a0, a1, sa) || !solids(b, b0, b1, sb)) return false;
    for (auto i = a0; i != a1; ++i) {
        if ((*i)->child < 0 && (*i)->solid == nullptr) continue;  // triggers and detached
        const int layerA = (*i)->collider->gameObject().layer;
        for (auto j = b0; j != b1; ++j) {
            if ((*j)->child < 0 && (*j)->solid == nullptr) continue;
            if (Layers::GetIgnoreLayerCollision(layerA, (*j)->collider->gameObject().layer)) continue;
            if (Ignored((*i)->id, (*j)->id)) continue;
            return true;
        }
    }
    return false;
}

int PhysicsWorld::Impl::Touch(const btCollisionObject& a, const btCollisionObject& b, btScalar threshold,
                              ContactPoints* points) {
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm =
        queryDispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return 0;
    ContactCollector result(&wa, &wb, threshold);
    algorithm->processCollision(&wa, &wb, colliders.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    queryDispatcher.freeCollisionAlgorithm(algorithm);
    if (points) *points = result.points;
    return result.count;
}

// ===================================================================== contacts

PhysicsWorld::Impl::Event PhysicsWorld::Impl::MakeEvent(EventKind kind, const PairState& p) const {
    Event e;
    e.kind = kind;
    e.trigger = p.trigger;
    e.idA = p.idA;
    e.idB = p.idB;
    e.a = p.a;
    e.b = p.b;
    if (Collider* ca = p.a.get())
        if (const ColliderRec* r = RecOf(*ca); r && r->body) {
            e.bodyA = r->body->rb;
            e.velocityA = r->body->contactVelocity;
        }
    if (Collider* cb = p.b.get())
        if (const ColliderRec* r = RecOf(*cb); r && r->body) {
            e.bodyB = r->body->rb;
            e.velocityB = r->body->contactVelocity;
        }
    if (kind != EventKind::Exit) {
        e.count = p.count;
        e.points = p.points;
    }
    e.shownA = p.shownA;
    e.shownB = p.shownB;
    return e;
}

void PhysicsWorld::Impl::UpdateContacts() {
    // 1. Exact tests over the candidate pairs of the collider world.
    queryBroadphase.calculateOverlappingPairs(&queryDispatcher);
    btBroadphasePairArray& candidates = colliders.getPairCache()->getOverlappingPairArray();
    next.clear();
    for (int i = 0; i < candidates.size(); ++i) {
        auto* oa = static_cast<btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        auto* ra = static_cast<ColliderRec*>(oa->getUserPointer());
        auto* rb = static_cast<ColliderRec*>(ob->getUserPointer());
        if (ra->id > rb->id) std::swap(ra, rb);
        const PairKind kind = Classify(*ra, *rb);
        if (kind == PairKind::None) continue;
        const bool trigger = kind == PairKind::Trigger;
        ContactPoints points;
        const int count = Touch(ra->query, rb->query, trigger ? 0.0f : kContactOffset, &points);
        if (count == 0) continue;
        PairState& p = next.emplace_back();
        p.idA = ra->id;
        p.idB = rb->id;
        p.trigger = trigger;
        p.a = ra->collider;
        p.b = rb->collider;
        p.count = count;
        p.points = points;
    }
    std::sort(next.begin(), next.end(), [](const PairState& x, const PairState& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });

    // 2. Compare with the last step: enter, stay, exit.
    events.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < next.size()) {
        const bool takeOld = j == next.size() ||
                             (i < pairs.size() && (pairs[i].idA != next[j].idA ? pairs[i].idA < next[j].idA
                                                                               : pairs[i].idB < next[j].idB));
        const bool same =
            i < pairs.size() && j < next.size() && pairs[i].idA == next[j].idA && pairs[i].idB == next[j].idB;
        if (same) {
            if (pairs[i].trigger == next[j].trigger) {
                next[j].shownA = pairs[i].shownA;
                next[j].shownB = pairs[i].shownB;
                events.push_back(MakeEvent(EventKind::Stay, next[j]));
            } else {
                events.push_back(MakeEvent(EventKind::Exit, pairs[i]));
                events.push_back(MakeEvent(EventKind::Enter, next[j]));
            }
            ++i;
            ++j;
        } else if (takeOld) {
            events.push_back(MakeEvent(EventKind::Exit, pairs[i++]));
        } else {
            events.push_back(MakeEvent(EventKind::Enter, next[j++]));
        }
    }
    pairs.swap(next);
    stats.contactPairs = static_cast<int>(pairs.size());

    // 3. Deliver from the snapshot; exits caused by callbacks come after it.
    dispatching = true;
    for (size_t k = 0; k < events.size(); ++k) Deliver(events[k]);
    FlushExits();
    dispatching = false;
}

void PhysicsWorld::Impl::EndContacts(int64_t id) {
    auto involved = [id](const PairState& p) { return p.idA == id || p.idB == id; };
    for (const PairState& p : pairs)
        if (involved(p)) exitQueue.push_back(MakeEvent(EventKind::Exit, p));
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), involved), pairs.end());
}

void PhysicsWorld::Impl::FlushExits() {
    for (int round = 0; round < 16 && !exitQueue.empty(); ++round) {
        exitBatch.swap(exitQueue);
        for (const Event& e : exitBatch) Deliver(e);
        exitBatch.clear();
    }
    exitQueue.clear();
}

void PhysicsWorld::Impl::ColliderDestroyed(int64_t id) {
    // Exits queued during a pass that name this collider must go out before it is freed.
    if (dispatching && !exitQueue.empty()) {
        std::vector<Event> now;
        for (auto it = exitQueue.begin(); it != exitQueue.end();) {
            if (it->idA == id || it->idB == id) {
                now.push_back(std::move(*it));
                it = exitQueue.erase(it);
            } else {
                ++it;
            }
        }
        for (const Event& e : now) Deliver(e);
    }
    if (!ignored.empty())
        for (auto it = ignored.begin(); it != ignored.end();)
            it = (it->a == id || it->b == id) ? ignored.erase(it) : std::next(it);
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    // A collider removed during the pass gets its exit instead of the rest of its events. Its
    // pair is what tells: a collider removed and added again in the same pass (a pooled object
    // recycled by a callback) is registered anew, but its old contacts ended with the removal.
    if (e.kind != EventKind::Exit && !FindPair(e.idA, e.idB)) return;
    DeliverSide(e, true);
    DeliverSide(e, false);
}

PhysicsWorld::Impl::PairState* PhysicsWorld::Impl::FindPair(int64_t idA, int64_t idB) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(idA, idB),
                               [](const PairState& p, const std::pair<int64_t, int64_t>& key) {
                                   return p.idA != key.first ? p.idA < key.first : p.idB < key.second;
                               });
    return it != pairs.end() && it->idA == idA && it->idB == idB ? &*it : nullptr;
}

void PhysicsWorld::Impl::DeliverSide(const Event& e, bool sideA) {
    if (e.kind == EventKind::Exit && !(sideA ? e.shownA : e.shownB)) return;
    if (e.kind == EventKind::Enter) {
        // Marked before the call: a callback that ends the contact owes this side its exit.
        PairState* p = FindPair(e.idA, e.idB);
        if (!p) return;  // ended by an earlier callback of this pass
        (sideA ? p->shownA : p->shownB) = true;
    }
    const Ref<Collider>& self = sideA ? e.a : e.b;
    const Ref<Collider>& other = sideA ? e.b : e.a;
    const Ref<Rigidbody>& selfBody = sideA ? e.bodyA : e.bodyB;
    const Ref<Rigidbody>& otherBody = sideA ? e.bodyB : e.bodyA;
    Collider* me = self.get();
    if (!me || !other.get()) return;
    Ref<GameObject> targets[2] = {&me->gameObject(), nullptr};
    if (Rigidbody* rb = selfBody.get(); rb && &rb->gameObject() != &me->gameObject())
        targets[1] = &rb->gameObject();

    Collision collision;
    for (const Ref<GameObject>& target : targets) {
        for (size_t i = 0;; ++i) {
            GameObject* go = target.get();
            Collider* o = other.get();
            if (!go || !o || !go->activeInHierarchy() || go->IsDestroyPending()) break;
            if (i >= go->components().size()) break;
            Component* c = go->components()[i].get();
            if (c == &go->transform() || c->IsDestroyPending()) continue;
            if (e.trigger) {
                World::Guard(*c, [&] {
                    switch (e.kind) {
                        case EventKind::Enter:
                            c->OnTriggerEnter(*o);
                            break;
                        case EventKind::Stay:
                            c->OnTriggerStay(*o);
                            break;
                        case EventKind::Exit:
                            c->OnTriggerExit(*o);
                            break;
                    }
                });
                continue;
            }
            // Rebuilt per call: a callback may have destroyed the other body.
            Rigidbody* ob = otherBody.get();
            collision.collider = o;
            collision.rigidbody = ob;
            collision.gameObject = ob ? &ob->gameObject() : &o->gameObject();
            collision.transform = &collision.gameObject->transform();
            collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            collision.contactCount = e.count;
            for (int k = 0; k < e.count; ++k) {
                const auto& p = e.points[static_cast<size_t>(k)];
                ContactPoint& cp = collision.contactPoints[static_cast<size_t>(k)];
                cp.point = ToVec(p.pointOnB + p.normalOnB * (p.depth * 0.5f));
                cp.normal = ToVec(sideA ? p.normalOnB : -p.normalOnB);
                cp.separation = p.depth;
                cp.thisCollider = self.get();
                cp.otherCollider = o;
            }
            World::Guard(*c, [&] {
                switch (e.kind) {
                    case EventKind::Enter:
                        c->OnCollisionEnter(collision);
                        break;
                    case EventKind::Stay:
                        c->OnCollisionStay(collision);
                        break;
                    case EventKind::Exit:
                        c->OnCollisionExit(collision);
                        break;
                }
            });
        }
    }
}

// ===================================================================== queries

bool PhysicsWorld::Impl::Accepts(const ColliderRec& r, int mask, bool triggers) const {
    const int layer = r.collider->gameObject().layer;
    if (layer < 0 || layer > 31 || (mask & (1 << layer)) == 0) return false;
    return triggers || !r.collider->isTrigger();
}

namespace {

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
            q[axis] -= std::clamp(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
            return q.length2() < capsule->getRadius() * capsule->getRadius();
        }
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
    for (int k = 0; k < count; ++k) {
        if (out[static_cast<size_t>(k)].collider != hit.collider) continue;
        if (hit.distance >= out[static_cast<size_t>(k)].distance) return count;
        for (int m = k; m + 1 < count; ++m) out[static_cast<size_t>(m)] = out[static_cast<size_t>(m + 1)];
        --count;
        break;
    }
    const int capacity = static_cast<int>(out.size());
    if (capacity == 0) return 0;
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
    hit.normal = len > 1e-12f ? ToVec(normal / len) : Vector3(0.0f);
    hit.distance = distance;
    hit.collider = r.collider;
    hit.rigidbody = r.body ? r.body->rb : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &r.collider->transform();
    hit.triangleIndex = r.collider->shapeKind() == ColliderShape::Mesh ? triangle : -1;
    return hit;
}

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
        return impl->Accepts(*r, mask, triggers) && !StartsInside(*r, from);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* r = static_cast<const ColliderRec*>(result.m_collisionObject->getUserPointer());
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const float distance = result.m_hitFraction * length;
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const RaycastHit hit = MakeHit(*r, origin + direction * distance, normal, distance, triangle);
        if (nearest) {
            if (result.m_hitFraction < m_closestHitFraction) {
                *nearest = hit;
                m_closestHitFraction = result.m_hitFraction;
                m_collisionObject = result.m_collisionObject;
            }
            return m_closestHitFraction;
        }
        count = InsertHit(all, count, hit);
        m_collisionObject = result.m_collisionObject;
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
    probeSphere.setUnscaledRadius(std::max(radius, kMinProbeSize));
    probe.setCollisionShape(&probeSphere);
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
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    btVector3 lo, hi;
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
    const Vector3 h = glm::max(glm::abs(half), Vector3(kMinProbeSize));
    if (!(h.x == h.x && h.y == h.y && h.z == h.z)) return 0;
    probeBox.emplace(Bt(h));
    return Overlap(*probeBox, btTransform(Bt(glm::normalize(q)), Bt(c)), mask, triggers, out);
}

// ===================================================================== the component seam

namespace detail {
ColliderRec* RecOf(const Collider& c) {
    return PhysicsBackend::RecOf(c);
}
BodyRec* RecOf(const Rigidbody& rb) {
    return PhysicsBackend::RecOf(rb);
}
}  // namespace detail

ColliderRec* PhysicsBackend::RecOf(const Collider& c) {
    return c._rec;
}
BodyRec* PhysicsBackend::RecOf(const Rigidbody& rb) {
    return rb._rec;
}
void PhysicsBackend::SetRec(Collider& c, ColliderRec* r) {
    c._rec = r;
}
void PhysicsBackend::SetRec(Rigidbody& rb, BodyRec* b) {
    rb._rec = b;
}
Vector3 PhysicsBackend::StashedVelocity(const Rigidbody& rb) {
    return rb._velocity;
}
Vector3 PhysicsBackend::StashedAngularVelocity(const Rigidbody& rb) {
    return rb._angularVelocity;
}

void PhysicsBackend::AddCollider(Collider& c) {
    if (c._rec) return;
    PhysicsWorld::Current().impl().AddCollider(c);
}

void PhysicsBackend::RemoveCollider(Collider& c) {
    if (c._rec) c._rec->world->RemoveCollider(*c._rec);
}

void PhysicsBackend::ColliderDestroyed(Collider& c) {
    if (!World::HasCurrent()) return;
    if (auto* physics = World::Current().GetService<PhysicsWorld>())
        physics->impl().ColliderDestroyed(c.GetInstanceID());
}

void PhysicsBackend::ColliderChanged(Collider& c) {
    if (c._rec) c._rec->world->ColliderChanged(*c._rec);
}

Bounds PhysicsBackend::ColliderBounds(const Collider& c) {
    ColliderRec* r = c._rec;
    if (!r || !r->shape) return Bounds();
    r->world->Sync();
    btVector3 lo, hi;
    r->shape->getAabb(r->query.getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(ToVec(lo), ToVec(hi));
}

Rigidbody* PhysicsBackend::AttachedBody(const Collider& c) {
    ColliderRec* r = c._rec;
    if (!r) return nullptr;
    r->world->Sync();
    return r->body ? r->body->rb : nullptr;
}

void PhysicsBackend::AddBody(Rigidbody& rb) {
    if (rb._rec) return;
    PhysicsWorld::Current().impl().AddBody(rb);
}

void PhysicsBackend::RemoveBody(Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b) return;
    if (!rb._isKinematic) {
        rb._velocity = ToVec(b->body->getLinearVelocity());
        rb._angularVelocity = ToVec(b->body->getAngularVelocity());
    }
    b->world->RemoveBody(*b);
}

void PhysicsBackend::BodyChanged(Rigidbody& rb, BodyChange what) {
    BodyRec* b = rb._rec;
    if (what == BodyChange::CenterOfMass) {
        if (b) {
            b->explicitCom = rb._centerOfMassSet ? std::optional<Vector3>(rb._centerOfMass) : std::nullopt;
            b->dirty = true;
            b->world->structureDirty = true;
        }
        return;
    }
    if (!b) return;
    PhysicsWorld::Impl& w = *b->world;
    switch (what) {
        case BodyChange::Mass:
            w.ApplyMass(*b);
            break;
        case BodyChange::Gravity:
            w.ApplyGravity(*b);
            break;
        case BodyChange::Kinematic:
            w.Sync();
            w.ApplyKinematic(*b);
            break;
        case BodyChange::FreezeRotation:
            b->body->setAngularFactor(rb._freezeRotation ? 0.0f : 1.0f);
            if (rb._freezeRotation) b->body->setAngularVelocity(btVector3(0, 0, 0));
            break;
        case BodyChange::CenterOfMass:
            break;
    }
    if (!rb._isKinematic) b->body->activate(true);
}

Vector3 PhysicsBackend::Velocity(const Rigidbody& rb) {
    if (rb._isKinematic) return Vector3(0.0f);
    return rb._rec ? ToVec(rb._rec->body->getLinearVelocity()) : rb._velocity;
}

void PhysicsBackend::SetVelocity(Rigidbody& rb, const Vector3& v) {
    if (rb._isKinematic) return;
    if (!rb._rec) {
        rb._velocity = v;
        return;
    }
    rb._rec->body->setLinearVelocity(Bt(v));
    if (glm::dot(v, v) > 0.0f) rb._rec->body->activate(true);
}

Vector3 PhysicsBackend::AngularVelocity(const Rigidbody& rb) {
    if (rb._isKinematic) return Vector3(0.0f);
    return rb._rec ? ToVec(rb._rec->body->getAngularVelocity()) : rb._angularVelocity;
}

void PhysicsBackend::SetAngularVelocity(Rigidbody& rb, const Vector3& w) {
    if (rb._isKinematic) return;
    if (!rb._rec) {
        rb._angularVelocity = w;
        return;
    }
    rb._rec->body->setAngularVelocity(Bt(w) * rb._rec->body->getAngularFactor());
    if (glm::dot(w, w) > 0.0f) rb._rec->body->activate(true);
}

Vector3 PhysicsBackend::CenterOfMass(const Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b) return rb._centerOfMassSet ? rb._centerOfMass : Vector3(0.0f);
    b->world->Sync();
    if (b->explicitCom) return *b->explicitCom;
    const Vector3 s = rb.transform().lossyScale();
    const Vector3 com = ToVec(b->com);
    return Vector3(s.x != 0.0f ? com.x / s.x : 0.0f, s.y != 0.0f ? com.y / s.y : 0.0f,
                   s.z != 0.0f ? com.z / s.z : 0.0f);
}

void PhysicsBackend::Move(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
    BodyRec* b = rb._rec;
    if (!b) {
        if (position) rb.transform().SetPosition(*position);
        if (rotation) rb.transform().SetRotation(*rotation);
        return;
    }
    b->world->Sync();
    if (position) {
        b->movePos = true;
        b->moveTo = Bt(*position);
    }
    if (rotation) {
        b->moveRot = true;
        b->turnTo = Bt(glm::normalize(*rotation));
    }
}

void PhysicsBackend::AddForce(Rigidbody& rb, const Vector3& force, ForceMode mode) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * std::max(rb._mass, 1e-7f));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void PhysicsBackend::AddForceAtPosition(Rigidbody& rb, const Vector3& force, const Vector3& point,
                                        ForceMode mode) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    b->world->Sync();
    btRigidBody& body = *b->body;
    const btVector3 rel = Bt(point) - body.getCenterOfMassPosition();
    const float mass = std::max(rb._mass, 1e-7f);
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(f * mass, rel);
            break;
    }
    body.activate(true);
}

void PhysicsBackend::AddTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: the world inertia tensor times it.
            const btMatrix3x3& basis = body.getWorldTransform().getBasis();
            const btVector3 inv = body.getInvInertiaDiagLocal();
            const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                    inv.z() > 0 ? 1 / inv.z() : 0);
            body.applyTorque(basis * (inertia * (basis.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void PhysicsBackend::Sleep(Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBackend::WakeUp(Rigidbody& rb) {
    if (BodyRec* b = rb._rec; b && !rb._isKinematic) b->body->activate(true);
}

bool PhysicsBackend::IsSleeping(const Rigidbody& rb) {
    const BodyRec* b = rb._rec;
    return b && !rb._isKinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

// ===================================================================== the static calls

namespace {
PhysicsWorld::Impl& Here() {
    return PhysicsWorld::Current().impl();
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto& w = Here();
    RaycastHit found;
    if (w.Raycast(origin, direction, maxDistance, layerMask, w.HitTriggers(triggers), &found, {}) == 0)
        return false;
    hit = found;
    return true;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    auto& w = Here();
    return w.Raycast(origin, direction, maxDistance, layerMask, w.HitTriggers(triggers), nullptr, results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit found;
    if (SphereCastNonAlloc(origin, radius, direction, std::span<RaycastHit>(&found, 1), maxDistance,
                           layerMask, triggers) == 0)
        return false;
    hit = found;
    return true;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    auto& w = Here();
    return w.SphereCast(origin, radius, direction, maxDistance, layerMask, w.HitTriggers(triggers), results);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    auto& w = Here();
    return w.OverlapSphere(position, radius, layerMask, w.HitTriggers(triggers), results);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    auto& w = Here();
    return w.OverlapBox(center, halfExtents, orientation, layerMask, w.HitTriggers(triggers), results);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    Collider* one = nullptr;
    return OverlapSphereNonAlloc(position, radius, std::span<Collider*>(&one, 1), layerMask, triggers) > 0;
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    Collider* one = nullptr;
    return OverlapBoxNonAlloc(center, halfExtents, std::span<Collider*>(&one, 1), orientation, layerMask,
                              triggers) > 0;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto& w = Here();
    const PairKey key = MakeKey(a.GetInstanceID(), b.GetInstanceID());
    if (ignore)
        w.ignored.insert(key);
    else
        w.ignored.erase(key);
    for (Collider* c : {&a, &b})
        if (ColliderRec* r = RecOf(*c); r && r->body && !r->body->rb->isKinematic())
            r->body->body->activate(true);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return Here().Ignored(a.GetInstanceID(), b.GetInstanceID());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Layers::IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Layers::GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() {
    return Here().gravity;
}
void Physics::SetGravity(const Vector3& value) {
    Here().SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    return Here().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    Here().queriesHitTriggers = value;
}
void Physics::SyncTransforms() {
    Here().Sync();
}

}  // namespace engine
