/*
 * Sweeps a fast projectile's path for hits after each physics step and reacts to what it crossed.
 * Enabling the component starts a coroutine that calls Test; Test sorts its results into solid and
 * trigger records and passes the two counts to React, which moves the body, pushes the struck one
 * and calls the subscribers gathered in OnCreate. A sweep runs from _previousPosition to the
 * body's present position, so Reinitialize has to run once a reused projectile has been placed.
 * The static buffers carry data from Test to React and mean nothing after the call.
 */
#include "game/combat/FastNarrowVirtualCollider.h"

#include <cmath>

#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

std::array<engine::Collider*, FastNarrowVirtualCollider::BufferSize>
    FastNarrowVirtualCollider::_colliderBuffer{};
std::array<engine::RaycastHit, FastNarrowVirtualCollider::BufferSize>
    FastNarrowVirtualCollider::_raycastHitBuffer{};
// Entries past the counts passed to React are leftovers of earlier tests, so a reader must stop at
// the count.
std::array<CollisionEx, FastNarrowVirtualCollider::BufferSize> FastNarrowVirtualCollider::_collisionBuffer{};
std::array<CollisionEx, FastNarrowVirtualCollider::BufferSize> FastNarrowVirtualCollider::_triggerBuffer{};

// The mask is the inverse of an exclusion list, so a layer that is not named here is queried by
// default.
int FastNarrowVirtualCollider::DefaultLayerMask() {
    return ~engine::LayerMask::GetMask({"TransparentFX", "Ignore Raycast", "UI", "Fast Moving", "Explosion",
                                        "EnemyHealingField", "EnergyShield"});
}

void FastNarrowVirtualCollider::OnCreate() {
    // 1. The queried layers.
    _initialLayerMask = _layerMask = DefaultLayerMask();
    // 2. Subscribers and the body, whose own contacts are off.
    for (const auto& c : gameObject().components()) {
        // Subscribers are collected once, as raw pointers: they must live as long as this
        // component, and one added to the object later is not called.
        if (auto* s = dynamic_cast<ICollisionSubscriber*>(c.get())) _collisionSubscribers.push_back(s);
        if (auto* s = dynamic_cast<ITriggerSubscriber*>(c.get())) _triggerSubscribers.push_back(s);
    }
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    // Without a body _rigidbody stays empty, and OnEnable, Reinitialize and Test check for that
    // before they do anything.
    if (!_rigidbody) {
        engine::Log::Error("FastNarrowVirtualCollider needs a Rigidbody on its object.", &gameObject());
        SetEnabled(false);
        return;
    }
    _rigidbody->SetDetectCollisions(false);
    // 3. Balance the body on its mesh.
    if (const auto* filter = gameObject().GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
        _rigidbody->SetCenterOfMass(filter->sharedMesh->bounds.center);
    // 4. The trail's pool.
    if (trailRendererTemplate)
        ObjectPoolManager::CreateObjectPool(typeid(*this), trailRendererTemplate.get(),
                                            ObjectType::TrailRenderer, 2, true);
}

void FastNarrowVirtualCollider::OnEnable() {
    if (!_rigidbody) return;
    StartCollisionDetection();
    if (trailRendererTemplate)
        _trailRendererInstance = ObjectPoolManager::Get(typeid(*this), trailRendererTemplate.get(),
                                                        transform().position(), transform().rotation());
}

void FastNarrowVirtualCollider::OnDisable() {
    StopCollisionDetection();
    // The trail stays where the projectile ended; its recycler returns it once it has faded.
    _trailRendererInstance = nullptr;
    // The ignored collider and a changed layer mask last for one use; whoever hands the projectile
    // out again must set them again.
    _ignoredCollider = nullptr;
    _layerMask = _initialLayerMask;
}

void FastNarrowVirtualCollider::StartCollisionDetection() {
    // Stopping first keeps a single loop per instance; a second one would test every step twice.
    StopCollisionDetection();
    if (!gameObject().activeInHierarchy()) return;
    _collisionDetection = StartCoroutine(CollisionDetection());
}

void FastNarrowVirtualCollider::StopCollisionDetection() {
    if (_collisionDetection) StopCoroutine(_collisionDetection);
    _collisionDetection = {};
}

// Without this, the first segment of a reused projectile would stretch from where it last ended to
// its new start and hit whatever lies between.
void FastNarrowVirtualCollider::Reinitialize() {
    if (engine::Rigidbody* body = _rigidbody.get()) _previousPosition = body->position();
}

engine::Routine FastNarrowVirtualCollider::CollisionDetection() {
    for (;;) {
        // Resuming after the physics step means that the position read in Test already includes
        // that step's movement.
        co_await engine::WaitForFixedUpdate{};
        Test();
    }
}

void FastNarrowVirtualCollider::Test() {
    engine::Rigidbody* body = _rigidbody.get();
    if (!body) return;
    const auto triggers =
        ignoreTriggers ? engine::QueryTriggerInteraction::Ignore : engine::QueryTriggerInteraction::Collide;
    // 1. The segment of this step.
    const engine::Vector3 position = body->position();
    const engine::Vector3 delta = position - _previousPosition;
    const float distance = glm::length(delta);
    // A resting body has no direction, and dividing by its zero length would give NaN; it skips
    // the ray and gets the overlap test alone.
    const bool moved = distance > 0.0f;
    const engine::Vector3 direction = moved ? delta / distance : engine::Vector3(0.0f);
    const engine::Collider* ignored = _ignoredCollider.get();
    int collisionCount = 0;
    int triggerCount = 0;
    // Each query result is filed at most once and just one of the two branches below runs, so the
    // record buffers need no more room than the query buffers.
    auto file = [&](const CollisionEx& record) {
        if (record.collider->isTrigger())
            _triggerBuffer[static_cast<size_t>(triggerCount++)] = record;
        else
            _collisionBuffer[static_cast<size_t>(collisionCount++)] = record;
    };
    // 2. The ray along it, nearest hit first.
    const int hits = moved ? engine::Physics::RaycastNonAlloc(_previousPosition, direction, _raycastHitBuffer,
                                                              distance, _layerMask, triggers)
                           : 0;
    if (hits == 0) {
        // 3. Nothing crossed: did the step end inside something?
        const int overlaps =
            engine::Physics::OverlapSphereNonAlloc(position, 0.0001f, _colliderBuffer, _layerMask, triggers);
        if (overlaps == 0) {
            MoveTrail();
            _previousPosition = position;
            return;
        }
        for (int i = 0; i < overlaps; ++i) {
            engine::Collider* c = _colliderBuffer[static_cast<size_t>(i)];
            // If the ignored collider is the sole result, both counts stay 0: React does nothing,
            // and the trail and the segment start still advance.
            if (c == ignored) continue;
            CollisionEx record;
            record.collider = c;
            record.transform = &c->transform();
            // An overlap yields no surface point, so the start of the segment stands in for it and
            // the normal stays unset. The direction is set just for a moving body, which is how
            // React knows whether to pull it back.
            record.point = _previousPosition;
            if (moved) record.direction = direction;
            file(record);
        }
    } else {
        // 4. Each crossing with its surface.
        for (int i = 0; i < hits; ++i) {
            const engine::RaycastHit& hit = _raycastHitBuffer[static_cast<size_t>(i)];
            if (hit.collider == ignored) continue;
            CollisionEx record;
            record.collider = hit.collider;
            record.transform = &hit.collider->transform();
            record.point = hit.point;
            record.normal = hit.normal;
            record.direction = direction;
            file(record);
        }
    }
    // 5. React; the subscribers may end the projectile.
    const bool bodyMoved = React(collisionCount, triggerCount);
    if (!bodyMoved) MoveTrail();
    // 6. The next segment starts here.
    if (engine::Rigidbody* b = _rigidbody.get()) _previousPosition = b->position();
}

bool FastNarrowVirtualCollider::React(int collisionCount, int triggerCount) {
    bool moved = false;
    // Only the nearest solid crossing (the first: hits come nearest first) stops and pushes:
    // what lies behind it is never reached.
    if (collisionCount > 0) {
        const CollisionEx& nearest = _collisionBuffer[0];
        engine::Rigidbody* body = _rigidbody.get();
        // With a step from x = 0 to x = 5 and a wall at x = 3, the body goes to 3 - 0.02 = 2.98,
        // and the next segment starts there, still in front of the wall.
        if (nearest.direction) {
            // Placed at once (keeping its velocity), so the next segment starts before the surface.
            body->SetPosition(nearest.point - *nearest.direction * 0.02f);
            MoveTrail();
            moved = true;
        }
        // The body is looked up on the struck collider's own object, not on its parents; a
        // collider without one there gets no impulse.
        if (auto* other = nearest.collider->gameObject().GetComponent<engine::Rigidbody>())
            other->AddForceAtPosition(engine::Normalize(body->velocity()) * impactForce, nearest.point,
                                      engine::ForceMode::Impulse);
        // The struck side hears of the crossing the simulation could not see (a pane breaks on it).
        engine::Physics::ReportSweptCollision(
            *nearest.collider, *body, nearest.point,
            nearest.normal ? -*nearest.normal : nearest.direction.value_or(engine::Vector3(0.0f)));
        // Subscribers get all the solid records, not just the nearest. The pointer leads into a
        // shared buffer that the next test of any instance overwrites, so a record needed later
        // must be copied.
        for (ICollisionSubscriber* s : _collisionSubscribers)
            s->HandleCollisions(_collisionBuffer.data(), collisionCount);
    }
    if (triggerCount > 0)
        for (ITriggerSubscriber* s : _triggerSubscribers)
            s->HandleTriggers(_triggerBuffer.data(), triggerCount);
    return moved;
}

void FastNarrowVirtualCollider::MoveTrail() {
    engine::GameObject* trail = _trailRendererInstance.get();
    engine::Rigidbody* body = _rigidbody.get();
    if (trail && body) trail->transform().SetPositionAndRotation(body->position(), body->rotation());
}

}  // namespace game
