/*
 * Mirrors Collider and Rigidbody components as Bullet objects and keeps the two in step. Each
 * collider gets a query object in the `colliders` world. Its solid form lives in the `dynamics`
 * world, either as a static object or as part of its body's shape. Edits mark a body dirty, and
 * Sync then carries transform changes over, bodies before colliders, and rebuilds the dirty bodies
 * last. Around a step, PreStep applies requested moves and drag, and DriveTransforms writes the
 * resulting poses back to the transforms. Shapes are held by raw pointer inside Bullet, so a
 * collider's objects must be removed before its shape is replaced.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace detail;

// ===================================================================== colliders

BodyRec* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    // The climb starts at the collider's own object, so the nearest Rigidbody wins. One without a
    // record in this world is passed over and the climb goes on. Null means the collider is
    // static.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (BodyRec* b = RecOf(*rb); b && b->world == this) return b;
    return nullptr;
}

// A btTransform has no scale, so the centre goes through the full matrix and the scale is handed
// back for BuildShape. With a centre of (1, 0, 0), a scale of 2 and no rotation or offset, the
// shape lands at (2, 0, 0). Callers mostly pass r.scale itself, which this overwrites.
btTransform PhysicsWorld::Impl::Place(const ColliderRec& r, Vector3& scale) const {
    const Transform& t = r.collider->transform();
    const Matrix4x4 m = t.localToWorldMatrix();
    const Vector3 center = Vector3(m * Vector4(ShapeCenter(*r.collider), 1.0f));
    scale = t.lossyScale();
    return btTransform(Bt(t.rotation()), Bt(center));
}

// Bakes r.scale into a new shape, so Place must have filled it in first, and RemoveObjects must
// already have taken the old shape out of both worlds. A mesh that is empty or broken leaves
// r.shape null, which InsertObjects and RemoveObjects treat as a case of its own.
void PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
    // Released from the outside in: the scaled shape points at the base mesh, which points at the
    // index array.
    r.shape.reset();
    r.meshBase.reset();
    r.meshArray.reset();
    // Kept so that ColliderChanged can tell a switch between trigger and solid from a plain
    // resize.
    r.builtTrigger = r.collider->isTrigger();
    const Vector3 s = r.scale;
    const float pi = 3.14159265f;
    switch (r.collider->shapeKind()) {
        case ColliderShape::Box: {
            // The absolute value keeps a mirrored scale from giving negative extents. A size of
            // (1, 2, 1) at scale (-2, 1, 1) gives halves of (1, 1, 0.5) and a volume of 4.
            const Vector3 half = glm::abs(static_cast<const BoxCollider&>(*r.collider).size() * s) * 0.5f;
            r.shape = std::make_unique<btBoxShape>(Bt(half));
            r.volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere takes one factor for all axes, so an uneven scale makes it larger or
            // smaller but never an ellipsoid.
            const float radius =
                std::max(0.0f, static_cast<const SphereCollider&>(*r.collider).radius()) * MaxAbs(s);
            r.shape = std::make_unique<btSphereShape>(radius);
            r.volume = 4.0f / 3.0f * pi * radius * radius * radius;
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cc = static_cast<const CapsuleCollider&>(*r.collider);
            // An out-of-range direction is pulled to the nearest axis, 5 to 2 for example, which
            // also keeps a[axis] below within bounds.
            const int axis = std::clamp(cc.direction(), 0, 2);
            const Vector3 a = glm::abs(s);
            const float across = axis == 0   ? std::max(a.y, a.z)
                                 : axis == 1 ? std::max(a.x, a.z)
                                             : std::max(a.x, a.y);
            const float radius = std::max(0.0f, cc.radius()) * across;
            // The component's height runs from tip to tip, while Bullet wants only the straight
            // part between the caps. Radius 0.5 and height 2 at scale 1 give a cylinder of 1. A
            // height below the diameter gives 0, which leaves just a ball.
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
            // Triangles read from content bypass SetMesh: check them before Bullet reads them
            // (one or two indices are a broken mesh, not an empty one).
            if (std::string problem = MeshCollider::Problem(v, mc.indices()); !problem.empty()) {
                Log::Error("MeshCollider on '" + r.collider->gameObject().name +
                               "': fields 'vertices' and 'indices': " + problem +
                               "; the collider takes no part in physics",
                           &r.collider->gameObject());
                return;
            }
            // An empty mesh is a valid state, so it gets no shape and no error.
            if (v.empty() || mc.triangleCount() == 0) return;
            if (mc.convex()) {
                // The hull copies the points, so it does not depend on the collider's vertex array
                // afterwards.
                auto hull = std::make_unique<btConvexHullShape>(&v[0].x, static_cast<int>(v.size()),
                                                                static_cast<int>(sizeof(Vector3)));
                // Bullet puts a hull's margin outside its points and its ray test fails with
                // none: a millimetre keeps the surface where the mesh is.
                hull->setMargin(0.001f);
                hull->setLocalScaling(Bt(s));
                r.shape = std::move(hull);
            } else {
                // Unlike the hull, this array only points into the collider's vertices and
                // indices. They must stay where they are for as long as the shape lives. The casts
                // are there because Bullet's constructor takes non-const pointers.
                r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    mc.triangleCount(), const_cast<int*>(mc.indices().data()),
                    static_cast<int>(3 * sizeof(int)), static_cast<int>(v.size()),
                    const_cast<btScalar*>(&v[0].x), static_cast<int>(sizeof(Vector3)));
                // The tree is built over the unscaled triangles, and the wrapper made next applies
                // the scale.
                r.meshBase = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true, true);
                r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(r.meshBase.get(), Bt(s));
            }
            // For a mesh, the volume is that of its bounding box, not of the mesh itself: bounds
            // of 2 by 3 by 1 count as 6. It only serves as a weight when Rebuild and Inertia share
            // things out between colliders.
            btVector3 lo, hi;
            r.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            r.volume = std::max(0.0f, d.x() * d.y() * d.z());
            break;
        }
    }
}

// Expects r.shape, r.body and the query object's pose to be set already, and puts the collider
// into the worlds accordingly. RemoveObjects is the reverse.
void PhysicsWorld::Impl::InsertObjects(ColliderRec& r) {
    filtersChanged = true;
    // Sets the baseline that MoveCollider compares later poses with, so an inserted collider
    // always counts as just moved.
    r.movedAt = ++moves;
    r.movedPose = r.query.getWorldTransform();
    if (!r.shape) {
        // Known to the body, so that the body going first takes it off instead of leaving it a
        // pointer to the freed record.
        if (r.body) r.body->shapeless.push_back(&r);
        return;
    }
    r.query.setCollisionShape(r.shape.get());
    // Colliders under a body are paired with static ones and with other bodies' colliders, static
    // ones only with those under a body. Two static colliders therefore never form a pair.
    if (r.body)
        colliders.addCollisionObject(&r.query, kBodyGroup, kStaticGroup | kBodyGroup);
    else
        colliders.addCollisionObject(&r.query, kStaticGroup, kBodyGroup);
    r.inQuery = true;
    const bool trigger = r.collider->isTrigger();
    if (r.body) {
        // Only right while the body's pose matches its transform, which is why AddCollider and
        // ColliderChanged call Sync before they get here.
        r.local = r.body->pose.inverseTimes(r.query.getWorldTransform());
        r.body->colliders.push_back(&r);
        // A trigger adds nothing to the body's mass or shape, so only a solid collider asks for a
        // rebuild. The rebuild waits for Sync, so adding ten colliders costs one.
        if (!trigger) {
            r.body->dirty = true;
            structureDirty = true;
        }
    } else if (!trigger) {
        // A solid collider without a body needs a second object, as the query object lives in the
        // other world. Both share r.shape, so neither may outlive it.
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

// Must run while r.shape is still the shape that was inserted: whether it is null decides which of
// the body's lists holds the record, and its pointer finds the child in the compound. It also
// clears r.body, so callers that want to keep the body save it first.
void PhysicsWorld::Impl::RemoveObjects(ColliderRec& r) {
    filtersChanged = true;
    if (r.inQuery) {
        colliders.removeCollisionObject(&r.query);
        r.inQuery = false;
    }
    if (r.solid) {
        dynamics.removeCollisionObject(r.solid.get());
        r.solid.reset();
    }
    if (r.body && !r.shape) {
        auto& list = r.body->shapeless;
        list.erase(std::remove(list.begin(), list.end(), &r), list.end());
        r.body = nullptr;
        r.child = -1;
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

// The shape is kept, since it depends on the collider and its scale and not on the body. The new
// body is set between the two calls because RemoveObjects clears the old one.
void PhysicsWorld::Impl::Reattach(ColliderRec& r, BodyRec* body) {
    RemoveObjects(r);
    r.body = body;
    InsertObjects(r);
}

namespace {
// Applies to each of the two spare lists. A record that comes back to a full list is freed
// instead.
constexpr size_t kMaxSpareRecs = 4096;
}

// A spare record was already reconstructed by Recycle, so callers get one in its initial state
// either way.
std::unique_ptr<ColliderRec> PhysicsWorld::Impl::TakeColliderRec() {
    if (spareColliderRecs.empty()) return std::make_unique<ColliderRec>();
    std::unique_ptr<ColliderRec> r = std::move(spareColliderRecs.back());
    spareColliderRecs.pop_back();
    return r;
}

std::unique_ptr<BodyRec> PhysicsWorld::Impl::TakeBodyRec() {
    if (spareBodyRecs.empty()) return std::make_unique<BodyRec>();
    std::unique_ptr<BodyRec> b = std::move(spareBodyRecs.back());
    spareBodyRecs.pop_back();
    return b;
}

void PhysicsWorld::Impl::Recycle(std::unique_ptr<ColliderRec> r) {
    if (spareColliderRecs.size() >= kMaxSpareRecs) return;
    // Made afresh in place: its shapes go back to Bullet's heap, the record's own room stays.
    ColliderRec* raw = r.get();
    // Destroying and constructing in place resets every field without a list of them to maintain.
    // The unique_ptr goes on owning the same memory throughout.
    raw->~ColliderRec();
    new (raw) ColliderRec();
    spareColliderRecs.push_back(std::move(r));
}

void PhysicsWorld::Impl::Recycle(std::unique_ptr<BodyRec> b) {
    if (spareBodyRecs.size() >= kMaxSpareRecs) return;
    // The lists keep their room for the next body.
    std::vector<ColliderRec*> colliders = std::move(b->colliders), shapeless = std::move(b->shapeless);
    // Clearing drops the stale pointers but not the capacity, which is what the lists were moved
    // out to save.
    colliders.clear();
    shapeless.clear();
    BodyRec* raw = b.get();
    raw->~BodyRec();
    new (raw) BodyRec();
    raw->colliders = std::move(colliders);
    raw->shapeless = std::move(shapeless);
    spareBodyRecs.push_back(std::move(b));
}

// The order matters. The pose comes before the shape because Place supplies the scale, and shape
// and body come before InsertObjects, which branches on both.
void PhysicsWorld::Impl::AddCollider(Collider& c) {
    std::unique_ptr<ColliderRec> owned = TakeColliderRec();
    ColliderRec& r = *owned;
    r.world = this;
    r.collider = &c;
    r.object = &c.gameObject();
    r.transform = &c.transform();
    r.id = c.GetInstanceID();
    r.query.setUserPointer(&r);
    r.query.setUserIndex(kQueryObject);
    const Chain chain = ChainOf(c.transform());
    r.chainKey = chain.key;
    // Stamped with the current count, so Sync will skip this record until something on its chain
    // is written again.
    r.stamp = Transform::ChangeCount();
    Sync();  // bodies must sit where their transforms say before this collider is placed under one
    r.query.setWorldTransform(Place(r, r.scale));
    BuildShape(r);
    r.body = FindBody(c);
    r.index = colliderRecs.size();
    colliderRecs.push_back(std::move(owned));
    // Runs parallel to colliderRecs: entry i belongs to record i, and RemoveCollider moves both
    // alike.
    watchedLayers.push_back({r.object, r.object->layer});
    Link(r, *r.transform);
    PhysicsBackend::SetRec(c, &r);
    InsertObjects(r);
}

void PhysicsWorld::Impl::RemoveCollider(ColliderRec& r) {
    const int64_t id = r.id;
    Collider& c = *r.collider;
    // Collect the exits while the body is still known; deliver them once the record is gone.
    const bool wasDispatching = dispatching;
    // Only the outermost call delivers the exits and lowers the flag. When a dispatch is already
    // under way, this call leaves both to it.
    dispatching = true;
    EndContacts(id);
    RemoveObjects(r);
    Unlink(r, *r.transform);
    PhysicsBackend::SetRec(c, nullptr);
    const size_t index = r.index;
    // The last record fills the gap, so removal needs no shifting. Taking out slot 1 of 4 moves
    // the record from slot 3 to slot 1 and sets its index to 1. If the record is already last, it
    // swaps with itself.
    std::swap(colliderRecs[index], colliderRecs.back());
    colliderRecs[index]->index = index;
    watchedLayers[index] = watchedLayers.back();
    watchedLayers.pop_back();
    std::unique_ptr<ColliderRec> gone = std::move(colliderRecs.back());
    colliderRecs.pop_back();
    // From here on r is either reset or freed and must not be used.
    Recycle(std::move(gone));
    if (!wasDispatching) {
        FlushExits();
        dispatching = false;
    }
}

void PhysicsWorld::Impl::ColliderChanged(ColliderRec& r) {
    // Pending transform changes go first, so that r.scale and the body's pose are current for the
    // calculations below.
    Sync();
    filtersChanged = true;
    const bool trigger = r.collider->isTrigger();
    if (r.collider->shapeKind() == ColliderShape::Sphere && r.shape && trigger == r.builtTrigger) {
        // The common run-time change (a growing trigger sphere): resize in place.
        const float radius =
            std::max(0.0f, static_cast<const SphereCollider&>(*r.collider).radius()) * MaxAbs(r.scale);
        static_cast<btSphereShape&>(*r.shape).setUnscaledRadius(radius);
        r.volume = 4.0f / 3.0f * 3.14159265f * radius * radius * radius;
        r.query.setWorldTransform(Place(r, r.scale));
        r.movedAt = ++moves;
        r.movedPose = r.query.getWorldTransform();
        // The broadphase still holds the box of the old radius. Without this, a grown sphere would
        // miss neighbours that it now reaches.
        if (r.inQuery) colliders.updateSingleAabb(&r.query);
        if (r.solid) {
            r.solid->setWorldTransform(r.query.getWorldTransform());
            dynamics.updateSingleAabb(r.solid.get());
        }
        if (r.body) {
            r.local = r.body->pose.inverseTimes(r.query.getWorldTransform());
            // The new radius changes the collider's volume, and with it the body's centre of mass
            // and inertia.
            if (!trigger) {
                r.body->dirty = true;
                structureDirty = true;
            }
        }
        return;
    }
    // Saved because RemoveObjects clears it. A changed setting does not move the collider to
    // another body, so no new search is needed.
    BodyRec* body = r.body;
    RemoveObjects(r);
    r.query.setWorldTransform(Place(r, r.scale));
    BuildShape(r);
    r.body = body;
    InsertObjects(r);
}

// ===================================================================== bodies

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    // Brings the existing records up to date before any collider is handed over, since
    // InsertObjects works out each one's pose relative to its body.
    Sync();
    std::unique_ptr<BodyRec> owned = TakeBodyRec();
    BodyRec& b = *owned;
    b.world = this;
    b.rb = &rb;
    b.object = &rb.gameObject();
    b.transform = &rb.transform();
    b.id = rb.GetInstanceID();
    // Starts empty, without Bullet's internal tree and with room for four children. Rebuild fills
    // it.
    b.compound = std::make_unique<btCompoundShape>(false, 4);
    b.pose = PoseOf(rb.transform());
    const Chain chain = ChainOf(rb.transform());
    b.stamp = Transform::ChangeCount();
    b.chainKey = chain.key;
    b.depth = chain.depth;
    // Bullet takes a mass of 0 as immovable, hence the small floor. The inertia is a placeholder
    // that ApplyMass replaces through ApplyKinematic below. There is no motion state, because
    // DriveTransforms reads the body's transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), 1e-7f), nullptr, b.compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = kDefaultFriction;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    info.m_startWorldTransform = b.pose;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    // Otherwise adding the body to the world would overwrite the gravity that ApplyGravity chose
    // for it.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.index = bodyRecs.size();
    bodyRecs.push_back(std::move(owned));
    b.isBody = true;
    Link(b, *b.transform);
    bodiesByDepth.push_back(&b);
    depthDirty = true;
    // Must come before the search for colliders below: FindBody only recognises a Rigidbody that
    // has its record.
    PhysicsBackend::SetRec(rb, &b);
    ApplyKinematic(b);
    if (!rb.isKinematic()) {
        // Set after ApplyKinematic, which zeroes both velocities.
        b.body->setLinearVelocity(Bt(PhysicsBackend::StashedVelocity(rb)));
        b.body->setAngularVelocity(Bt(PhysicsBackend::StashedAngularVelocity(rb)));
    }
    if (rb.freezeRotation()) b.body->setAngularFactor(0.0f);
    // Colliders already in the world under this body now belong to it.
    rb.gameObject().GetComponentsInChildren<Collider>(false, childColliders);
    for (size_t i = 0; i < childColliders.size(); ++i) {
        Collider* c = childColliders[i];
        ColliderRec* r = RecOf(*c);
        if (!r || r->world != this) continue;
        // A collider below a nested Rigidbody still finds that one first and stays with it.
        BodyRec* nearest = FindBody(*c);
        if (nearest != r->body) Reattach(*r, nearest);
    }
    // Set even with no colliders, as Rebuild also places the body and sets up its collision
    // detection.
    b.dirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyRec& b) {
    if (b.inWorld) {
        dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // With the record gone, FindBody passes over this Rigidbody and finds the next one up for the
    // colliders below.
    PhysicsBackend::SetRec(*b.rb, nullptr);
    Unlink(b, *b.transform);
    // Its colliders go to the next body up, or become static.
    detached.assign(b.colliders.begin(), b.colliders.end());
    // Worked through as a copy, because Reattach erases each collider from the very lists being
    // read.
    detached.insert(detached.end(), b.shapeless.begin(), b.shapeless.end());
    for (ColliderRec* r : detached) Reattach(*r, FindBody(*r->collider));
    detached.clear();
    bodiesByDepth.erase(std::remove(bodiesByDepth.begin(), bodiesByDepth.end(), &b), bodiesByDepth.end());
    const size_t index = b.index;
    std::swap(bodyRecs[index], bodyRecs.back());
    bodyRecs[index]->index = index;
    std::unique_ptr<BodyRec> gone = std::move(bodyRecs.back());
    bodyRecs.pop_back();
    Recycle(std::move(gone));
}

// Shares the mass out by volume, takes each collider's inertia about its own centre and moves it
// to the centre of mass. It reads child and com, so Rebuild must have set both before.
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
        // With a mass of 8, volumes of 1 and 3 get 2 and 6. If all volumes are zero, the mass is
        // split evenly instead of dividing by zero.
        const float m = total > 0.0f ? mass * r->volume / total : mass / static_cast<float>(count);
        btVector3 own(0, 0, 0);
        if (r->shape->isConvex()) {
            r->shape->calculateLocalInertia(m, own);
        } else {
            // Bullet has no usable inertia for a triangle mesh, so its bounding box stands in as a
            // solid box. Mass 12 and sides (1, 2, 3) give (13, 10, 5).
            btVector3 lo, hi;
            r->shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            own = btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                            d.x() * d.x() + d.y() * d.y()) *
                  (m / 12.0f);
        }
        // An offset of (0, 2, 0) with a mass of 3 adds 12 about x and z and nothing about y, the
        // axis it lies on.
        const btVector3 offset = r->local.getOrigin() - b.com;  // parallel axes
        const btVector3 sq = offset * offset;
        inertia += own + btVector3(sq.y() + sq.z(), sq.x() + sq.z(), sq.x() + sq.y()) * m;
    }
    // Bullet reads an inertia of zero as an axis that cannot turn, so a tiny value is used
    // instead.
    for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], 1e-6f);
    return inertia;
}

void PhysicsWorld::Impl::ApplyGravity(BodyRec& b) {
    // Bullet turns this acceleration into a force using the current mass, which is why ApplyMass
    // calls here after setting it.
    const bool on = b.rb->useGravity() && !b.rb->isKinematic();
    b.body->setGravity(on ? Bt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplyMass(BodyRec& b) {
    // Zero mass means an inverse mass of zero, so contacts cannot push a kinematic body.
    if (b.rb->isKinematic())
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    else
        b.body->setMassProps(std::max(b.rb->mass(), 1e-7f), Inertia(b));
    // The world-space tensor is derived from the values just set, and setMassProps does not
    // refresh it.
    b.body->updateInertiaTensor();
    ApplyGravity(b);
}

void PhysicsWorld::Impl::ApplyKinematic(BodyRec& b) {
    filtersChanged = true;
    // Bullet picks a body's collision group when it is added, by whether it is dynamic. Changing
    // the flag in place would leave the old group, so the body is taken out and added again below,
    // after its flags and mass are set.
    if (b.inWorld) dynamics.removeRigidBody(b.body.get());
    btRigidBody& body = *b.body;
    const bool kinematic = b.rb->isKinematic();
    b.isKinematic = kinematic;
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    // Motion does not carry over a switch. A caller that wants a velocity has to set it
    // afterwards, as AddBody does.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    ApplyMass(b);
    dynamics.addRigidBody(&body);
    b.inWorld = true;
}

void PhysicsWorld::Impl::ApplyCollisionDetection(BodyRec& b) {
    // Depends on the compound's bounds, so Rebuild calls it once the children are in place. A
    // threshold of zero turns Bullet's swept test off.
    btRigidBody& body = *b.body;
    if (b.rb->collisionDetectionMode() == CollisionDetectionMode::Discrete) {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
        return;
    }
    // Swept as a sphere well inside the body's thinnest extent, once a step moves it farther.
    btVector3 lo, hi;
    // Used as it stands when the body has no solid children to measure.
    btScalar thinnest = 0.1f;
    if (b.compound && b.compound->getNumChildShapes() > 0) {
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        thinnest = std::max(std::min({size.x(), size.y(), size.z()}), btScalar(1e-3));
    }
    // Extents of (1, 0.2, 2) give a sphere radius of 0.08 and a sweep once a step moves the body
    // more than 0.1.
    body.setCcdSweptSphereRadius(0.4f * thinnest);
    body.setCcdMotionThreshold(0.5f * thinnest);
}

void PhysicsWorld::Impl::SetBodyShape(BodyRec& b, btCollisionShape* shape) {
    // Rebuild often passes the shape already in use. Stopping here keeps the body's existing
    // pairs.
    if (b.body->getCollisionShape() == shape) return;
    b.body->setCollisionShape(shape);
    // Pairs keep the algorithm made for the old shape: drop them.
    if (b.inWorld && b.body->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
}

void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
    // Recomputes what follows from the set of solid colliders. The centre of mass comes first
    // because the children are placed around it, and the mass comes after the children because
    // Inertia reads their child index.
    filtersChanged = true;  // which colliders are its solid children
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    // Centre of mass: set by hand, or the volume-weighted centre of the solid colliders.
    btVector3 com(0, 0, 0);
    const Vector3 scale = b.rb->transform().lossyScale();
    if (b.explicitCom) {
        // A centre set by hand is in unscaled local units, while the collider offsets it stands in
        // for already include scale.
        com = Bt(*b.explicitCom * scale);
    } else {
        float total = 0.0f;
        int count = 0;
        btVector3 sum(0, 0, 0), plain(0, 0, 0);
        for (const ColliderRec* r : b.colliders) {
            if (r->collider->isTrigger() || !r->shape) continue;
            // Volume 1 at x = 0 and volume 2 at x = 3 put the centre at x = 2. The plain sum is
            // the fallback for colliders with no volume, which then count equally.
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
        // Set by the first solid collider and cleared by the second, so it survives only if there
        // is exactly one.
        only = compound.getNumChildShapes() == 0 ? r : nullptr;
        r->child = compound.getNumChildShapes();
        // Bullet turns a body about its origin, so the origin has to be the centre of mass and the
        // children shift the other way. With a centre at (0, 1, 0), a collider at (0, 1.5, 0)
        // becomes a child at (0, 0.5, 0).
        compound.addChildShape(Shift(-com) * r->local, r->shape.get());
    }
    // One collider centred on the body and turned with it (the usual case) is used as the
    // body's shape itself: Bullet's compound pairs cost more and allocate as they come and go.
    const bool direct = only && compound.getNumChildShapes() == 1 &&
                        Near(compound.getChildTransform(0), btTransform::getIdentity());
    SetBodyShape(b, direct ? only->shape.get() : b.compound.get());
    b.direct = direct;
    ApplyMass(b);
    ApplyCollisionDetection(b);
    // b.pose is the transform's placement, while Bullet holds that of the centre of mass.
    // DriveTransforms undoes this same shift.
    const btTransform frame = b.pose * Shift(com);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    if (b.inWorld) dynamics.updateSingleAabb(b.body.get());
    b.dirty = false;
}

// ===================================================================== keeping up with transforms

void PhysicsWorld::Impl::Teleport(BodyRec& b) {
    // Both Bullet transforms get the same value, so a kinematic body shows no movement and pushes
    // nothing on the way. Velocities are left as they are. A dynamic body is woken, or it might go
    // on sleeping where nothing supports it.
    b.pose = PoseOf(b.rb->transform());
    const btTransform frame = b.pose * Shift(b.com);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    if (!b.rb->isKinematic()) b.body->activate(true);
    // The step places every active body's box itself (kinematic bodies never sleep), and
    // nothing reads the dynamics world before it.
    if (b.inWorld && !b.body->isActive()) dynamics.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::MoveCollider(ColliderRec& r) {
    Vector3 scale;
    const btTransform pose = Place(r, scale);
    // Scale is baked into the shape, so a change in it needs a new one. Any other move only
    // updates poses.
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
    // A body at rest still trembles by float noise: its contacts stay as they were found until
    // it has moved for real since.
    if (!Near(pose, r.movedPose)) {
        // The comparison is with the last pose that counted, not with the previous one, so a slow
        // drift adds up and registers in the end.
        r.movedAt = ++moves;
        r.movedPose = pose;
    }
    if (r.inQuery) colliders.updateSingleAabb(&r.query);
    if (r.solid) {
        r.solid->setWorldTransform(pose);
        // Bullet never puts a static object to sleep, so the step places its box anyway.
        if (!r.solid->isActive()) dynamics.updateSingleAabb(r.solid.get());
    }
    if (r.body) {
        // When the body and collider move together this stays the same, and the body's shape needs
        // no work.
        const btTransform local = r.body->pose.inverseTimes(pose);
        if (!Near(local, r.local)) {
            r.local = local;
            if (r.child >= 0 && r.body->direct) {
                // No longer centred on the body: back to a compound.
                r.body->dirty = true;
                structureDirty = true;
            } else if (r.child >= 0 && r.child < r.body->compound->getNumChildShapes()) {
                // Moves just this child within the compound. The shift uses the centre of mass
                // from the last Rebuild, as the other children do.
                r.body->compound->updateChildTransform(r.child, Shift(-r.body->com) * local, true);
                if (r.body->inWorld) dynamics.updateSingleAabb(r.body->body.get());
            }
        }
    }
}

// The records on one transform form a linked list that starts at its mirror pointer, so a body and
// several colliders can share an object. The links live in the records and need no allocation.
void PhysicsWorld::Impl::Link(MirrorLink& m, const Transform& t) {
    auto& transform = const_cast<Transform&>(t);
    m.next = static_cast<MirrorLink*>(transform.mirror());
    transform.SetMirror(&m);
}

void PhysicsWorld::Impl::Unlink(MirrorLink& m, const Transform& t) {
    auto& transform = const_cast<Transform&>(t);
    auto* head = static_cast<MirrorLink*>(transform.mirror());
    if (head == &m)
        transform.SetMirror(m.next);
    else
        for (MirrorLink* p = head; p; p = p->next)
            if (p->next == &m) {
                p->next = m.next;
                break;
            }
    m.next = nullptr;
    // A record still waiting on a list would be handled by the next Sync after it was recycled, so
    // it comes off here. The isBody flag tells which list and which cast are right.
    if (!m.pending) return;
    m.pending = false;
    if (m.isBody)
        std::erase(pendingBodies, static_cast<BodyRec*>(&m));
    else
        std::erase(pendingColliders, static_cast<ColliderRec*>(&m));
}

void PhysicsWorld::Impl::CollectChanges() {
    const std::span<Transform* const> changed = Transform::changes();
    if (changed.empty()) return;
    ++stats.syncs;
    // Every record on or under a written transform, once, onto its own world's lists (another
    // world's records wait there for its next sync).
    for (const Transform* t : changed) {
        if (!t) continue;
        // An explicit stack replaces recursion, and as a member it keeps its memory from one call
        // to the next.
        walk.push_back(t);
        while (!walk.empty()) {
            const Transform* x = walk.back();
            walk.pop_back();
            for (auto* m = static_cast<MirrorLink*>(x->mirror()); m; m = m->next) {
                // If both a parent and its child were written, the child is walked twice, but its
                // records are queued once.
                if (m->pending) continue;
                m->pending = true;
                if (m->isBody) {
                    auto* b = static_cast<BodyRec*>(m);
                    b->world->pendingBodies.push_back(b);
                } else {
                    auto* r = static_cast<ColliderRec*>(m);
                    r->world->pendingColliders.push_back(r);
                }
            }
            // Children follow their parent in world space without being written themselves, so the
            // whole subtree has to be visited.
            for (int k = 0; k < x->childCount(); ++k) walk.push_back(x->GetChild(k));
        }
    }
    // The change list is shared by all worlds. Clearing it loses nothing, as each affected record
    // now waits on its own world's list.
    Transform::ClearChanges();
}

void PhysicsWorld::Impl::Sync() {
    CollectChanges();
    if (!pendingBodies.empty() || !pendingColliders.empty()) {
        const uint64_t now = Transform::ChangeCount();
        // In the order of the records, bodies first: colliders are placed relative to their body.
        std::sort(pendingBodies.begin(), pendingBodies.end(),
                  [](const BodyRec* x, const BodyRec* y) { return x->index < y->index; });
        std::sort(pendingColliders.begin(), pendingColliders.end(),
                  [](const ColliderRec* x, const ColliderRec* y) { return x->index < y->index; });
        for (BodyRec* pb : pendingBodies) {
            BodyRec& b = *pb;
            b.pending = false;
            const Chain chain = ChainOf(*b.transform);
            // Nothing on the chain is newer than the record. This is what stops a body that
            // DriveTransforms has just written from being teleported to its own pose.
            if (chain.stamp <= b.stamp) continue;
            b.stamp = now;
            if (chain.key != b.chainKey) {
                b.chainKey = chain.key;
                b.depth = chain.depth;
                depthDirty = true;
            }
            Teleport(b);
        }
        pendingBodies.clear();
        for (ColliderRec* pr : pendingColliders) {
            ColliderRec& r = *pr;
            r.pending = false;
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
                    // InsertObjects has already placed it in full, so MoveCollider has nothing
                    // left to do.
                    continue;
                }
            }
            MoveCollider(r);
        }
        pendingColliders.clear();
    }
    // Done last, when bodies and colliders have their final poses, so that the centre of mass is
    // worked out from current offsets.
    if (structureDirty) {
        structureDirty = false;
        for (auto& b : bodyRecs)
            if (b->dirty) Rebuild(*b);
    }
}

// ===================================================================== the step

void PhysicsWorld::Impl::PreStep(BodyRec& b, float step) {
    btRigidBody& body = *b.body;
    const bool kinematic = b.isKinematic;
    // Carries out a requested move once. If only one of position and rotation was asked for, the
    // other stays as it is in b.pose.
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
        if (b.inWorld && !body.isActive()) dynamics.updateSingleAabb(&body);  // else the step does
        b.pose = pose;
        b.movePos = b.moveRot = false;
        // Makes DriveTransforms write the new pose even if the body is kinematic or asleep.
        b.drive = true;
    }
    // Noted before the step, so that a body falling asleep during it still gets its final pose
    // written.
    b.wasActive = body.isActive();
    if (!kinematic && b.wasActive) {
        // Drag 2 with a step of 0.02 keeps 0.96 of the speed. Drag 100 would give -1, and the
        // clamp makes that a full stop instead of a reversal.
        const float lin = std::max(0.0f, 1.0f - b.rb->drag() * step);
        const float ang = std::max(0.0f, 1.0f - b.rb->angularDrag() * step);
        if (lin != 1.0f) body.setLinearVelocity(body.getLinearVelocity() * lin);
        if (ang != 1.0f) body.setAngularVelocity(body.getAngularVelocity() * ang);
    }
    // Taken after drag but before the solver changes it. A kinematic body's velocity follows from
    // its move during the step, so DriveTransforms fills that in afterwards.
    b.contactVelocity = kinematic ? Vector3(0.0f) : ToVec(body.getLinearVelocity());
}

void PhysicsWorld::Impl::DriveTransforms() {
    // Bodies are written parents first, because writing a parent's transform carries its children
    // along. A child body written earlier would be dragged off its simulated pose.
    if (depthDirty) {
        // Stable and in place (a stable sort takes a buffer from the heap): the list is sorted
        // but for the bodies added since, so this is about one pass.
        for (size_t i = 1; i < bodiesByDepth.size(); ++i) {
            BodyRec* moving = bodiesByDepth[i];
            size_t j = i;
            for (; j > 0 && bodiesByDepth[j - 1]->depth > moving->depth; --j)
                bodiesByDepth[j] = bodiesByDepth[j - 1];
            bodiesByDepth[j] = moving;
        }
        depthDirty = false;
    }
    written.clear();
    for (BodyRec* b : bodiesByDepth) {
        btRigidBody& body = *b->body;
        const bool kinematic = b->isKinematic;
        if (kinematic) b->contactVelocity = ToVec(body.getLinearVelocity());
        // A kinematic body is written only after a requested move, a dynamic one also if it was
        // awake before or after the step. Sleeping bodies leave their transforms untouched.
        if (!b->drive && (kinematic || !(b->wasActive || body.isActive()))) continue;
        b->drive = false;
        b->pose = body.getWorldTransform() * Shift(-b->com);
        b->rb->transform().SetPositionAndRotation(ToVec(b->pose.getOrigin()), ToQuat(b->pose.getRotation()));
        written.push_back(b);
    }
    // Read after the last write, so the next Sync sees these bodies as up to date. Their colliders
    // are not stamped, and so Sync still moves them along.
    const uint64_t now = Transform::ChangeCount();
    for (BodyRec* b : written) b->stamp = now;
}

}  // namespace engine
