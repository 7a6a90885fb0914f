#include "engine/physics/PhysicsWorld.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// The current world's physics, cached so that queries do not search the service list.
struct CurrentCache {
    World* world = nullptr;
    PhysicsWorld* physics = nullptr;
};
CurrentCache g_cache;

}  // namespace

// ===================================================================== construction

PhysicsWorld::Impl::Impl() {
    BulletHeap::Install();  // done before main already; named here so that it is linked in
    dispatcher.impl = this;
    const PhysicsSettings& s = PhysicsSettings::Current();
    gravity = s.gravity;
    queriesHitTriggers = s.queriesHitTriggers;
    dynamics.setGravity(Bt(gravity));
    dynamics.setForceUpdateAllAabbs(false);
    colliders.setForceUpdateAllAabbs(false);
    // Moved objects find their new pairs once per step, all together, rather than each time
    // one moves: queries read the trees, not the pairs.
    broadphase.m_deferedcollide = true;
    queryBroadphase.m_deferedcollide = true;
    probe.setUserIndex(0);
}

PhysicsWorld::Impl::~Impl() {
    // Components still registered (a world torn down out of order) let go of their records.
    for (auto& r : colliderRecs) {
        if (r->inQuery) colliders.removeCollisionObject(&r->query);
        if (r->solid) dynamics.removeCollisionObject(r->solid.get());
        Unlink(*r, *r->transform);
        PhysicsBackend::SetRec(*r->collider, nullptr);
    }
    for (auto& b : bodyRecs) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        Unlink(*b, *b->transform);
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

// ===================================================================== the step

void PhysicsWorld::Impl::Step(float step) {
    ++stats.steps;
    Sync();
    for (auto& b : bodyRecs) PreStep(*b, step);
    // From here to the contact pass's deliveries no callback runs: the pair filters read each
    // record once, and keep what they read from the last step while nothing of it changed.
    if (WatchFilters()) ++filterCount;
    filterNow = filterCount;
    dynamics.stepSimulation(step, 0, step);
    DriveTransforms();
    Sync();
    UpdateContacts();
}

bool PhysicsWorld::Impl::WatchFilters() {
    bool changed = filtersChanged;
    filtersChanged = false;
    if (ignored.version() != ignoredVersion) {
        ignoredVersion = ignored.version();
        changed = true;
    }
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        const int mask = Layers::CollisionMask(layer);
        if (mask != layerMasks[static_cast<size_t>(layer)]) {
            layerMasks[static_cast<size_t>(layer)] = mask;
            changed = true;
        }
    }
    for (WatchedLayer& w : watchedLayers)
        if (w.object->layer != w.layer) {
            w.layer = w.object->layer;
            changed = true;
        }
    return changed;
}

void PhysicsWorld::Impl::SetGravity(const Vector3& g) {
    gravity = g;
    dynamics.setGravity(Bt(g));
    for (auto& b : bodyRecs) {
        ApplyGravity(*b);
        if (!b->rb->isKinematic()) b->body->activate(true);
    }
}

}  // namespace engine
