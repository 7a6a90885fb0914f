/*
 * Passes scene queries and physics settings on to the implementation of the current world, and
 * delivers collision reports for sweeps. Queries first resolve the trigger option against the
 * world's own setting through `HitTriggers`. The single-hit and check forms use the same searches
 * as the buffer forms, with room for one result. Layer pairs go to `Layers`, while ignored
 * collider pairs live in the world's `ignored` set. `ReportSweptCollision` stands apart: it builds
 * a `Collision` and calls the receivers itself, without a simulation step.
 */
#include "engine/physics/Physics.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace detail;

namespace {
// Looked up afresh on each call and not cached, so a call acts on the world that is current at
// that moment.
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
    // The world's ray cast serves two forms: a pointer with an empty span asks for a single hit, a
    // null pointer with a span fills the buffer. The result is a count, so 0 means a miss.
    if (w.Raycast(origin, direction, maxDistance, layerMask, w.HitTriggers(triggers), &found, {}) == 0)
        return false;
    // Written only on success: after a miss the caller's `hit` still holds what it held before.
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
    // Casts keep the nearest hits, so a buffer of one ends up with the nearest.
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
    // One slot is enough, since only a count above zero matters and the collider found is dropped.
    // The mask is passed on explicitly because the defaults differ: this check leaves out the
    // "Ignore Raycast" layer, the overlap call includes it.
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
    // The key is ordered, so ids 9 and 4 give {4, 9} whichever collider comes first. Ignoring a
    // pair twice adds nothing, and one call with `ignore` false undoes both.
    const PairKey key = MakeKey(a.GetInstanceID(), b.GetInstanceID());
    if (ignore)
        w.ignored.Insert(key);
    else
        w.ignored.Erase(key);
    // A sleeping body would not notice the change: a box asleep on a floor it now ignores would
    // hang there until something else woke it. Colliders without a record or body, and kinematic
    // bodies, have nothing to wake.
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

void Physics::ReportSweptCollision(Collider& struck, Rigidbody& mover, const Vector3& point,
                                   const Vector3& normal) {
    Rigidbody* struckBody = struck.attachedRigidbody();
    Collision collision;
    collision.collider = mover.gameObject().GetComponentInChildren<Collider>();
    collision.rigidbody = &mover;
    collision.gameObject = &mover.gameObject();
    collision.transform = &mover.transform();
    // With the mover at (0, 0, 100) and the struck body at (0, 0, 10) this is (0, 0, 90); a struck
    // collider without a body counts as still.
    collision.relativeVelocity = mover.velocity() - (struckBody ? struckBody->velocity() : Vector3(0.0f));
    collision.contactCount = 1;
    ContactPoint& cp = collision.contactPoints[0];
    cp.point = point;
    cp.normal = normal;
    cp.thisCollider = &struck;
    cp.otherCollider = collision.collider;
    // The receivers are taken first: a callback may add, remove or reorder components. They go
    // on a list kept between calls (every shell's hit comes here), a slice per nested call.
    thread_local std::vector<Ref<Component>> receivers;
    // Start of this call's slice. If an outer call holds 3 entries, a report made from one of its
    // callbacks has base 3, appends after them and cuts back to 3, leaving the outer entries
    // untouched.
    const size_t base = receivers.size();
    GameObject* targets[2] = {&struck.gameObject(), struckBody ? &struckBody->gameObject() : nullptr};
    // A collider on the same object as its body would otherwise have its components called twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* go : targets)
        if (go)
            for (const auto& comp : go->components())
                if (comp->hookMask() & kHookCollisionEnter) receivers.emplace_back(comp.get());
    // Fixed before the first callback, so the loop stays within this call's own receivers.
    const size_t end = receivers.size();
    for (size_t i = base; i < end; ++i) {
        Component* c = receivers[i].get();  // by index: a nested report may append
        // Checked right before each call, because an earlier receiver may have destroyed this one
        // or deactivated its object.
        if (!c || c->IsDestroyPending() || !c->gameObject().activeInHierarchy()) continue;
        World::Guard(*c, [&] { c->OnCollisionEnter(collision); });
    }
    // Drops only this call's slice; the vector keeps its capacity for the next report.
    receivers.resize(base);
}

}  // namespace engine
