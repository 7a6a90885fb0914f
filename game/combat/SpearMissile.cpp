/*
 * Drives two projectiles through the engine's callbacks. For the spear, a nose-first hit records
 * the collision, freezes the body, pushes the spear in and lets a follower carry it; the frame
 * callback then waits out the fuse and explodes it. A nonzero collision time is the stuck state
 * that links these steps, and disabling clears it so that the object can fly again. The guided
 * missile keeps its launch velocity and looks for a target in each frame in which it has none.
 */
#include "game/combat/SpearMissile.h"

#include <string>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/time/Time.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/RelativeTransformSynchronizer.h"

namespace game {

void SpearMissile::OnCreate() {
    Projectile::OnCreate();
    auto* follower = gameObject().AddComponent<RelativeTransformSynchronizerFixed>();
    // Stays off until a sticking hit gives it a transform to follow.
    follower->SetEnabled(false);
    _relativeTransformSynchronizerFixed = follower;
    const auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    // Component-wise product; only z, the length along the heading, is used later. Without a mesh
    // the depth becomes 0 and the spear stops at the contact point.
    _meshSize = mesh ? transform().localScale() * mesh->bounds.size() : engine::Vector3(0.0f);
}

void SpearMissile::OnEnable() {
    // Drawn anew on each enable, so a reused spear gets a fresh fuse.
    _explosionTimer = engine::Random::Range(explosionTimerFrom, explosionTimerTo);
}

void SpearMissile::OnHit(const CollisionEx& collision) {
    if (isStuck()) return;
    // A hit without a direction counts as sideways, which also makes the dereference further down
    // valid.
    const bool noseFirst =
        collision.direction && engine::Angle(transform().forward(), *collision.direction) <= maxAngle;
    if (!noseFirst) {
        Projectile::OnHit(collision);
        return;
    }
    // 1. Stuck from now.
    _collisionTime = engine::Time::time();
    _collisionCollider = collision.collider;
    _collisionTransform = collision.transform;
    _collisionNormal = collision.normal;
    // 2. Held by hand, tested no more.
    if (engine::Rigidbody* body = rigidbody()) body->SetIsKinematic(true);
    if (FastNarrowVirtualCollider* sweep = fastNarrowVirtualCollider()) sweep->StopCollisionDetection();
    // 3. Part of its length into the target.
    const float depth =
        _meshSize.z * engine::Random::Range(penetrationMultiplierFrom, penetrationMultiplierTo);
    // With a length of 2 and a multiplier of 0.5, the spear's origin ends 1 unit past the contact
    // point along the travel direction.
    transform().SetPosition(collision.point + *collision.direction * depth);
    // 4. Riding along.
    if (RelativeTransformSynchronizerFixed* follower = _relativeTransformSynchronizerFixed.get()) {
        follower->SetOther(collision.transform);
        follower->SetEnabled(true);
    }
    // 5. The impact, not yet the explosion.
    Impact(collision);
}

void SpearMissile::OnFrame() {
    if (!isStuck() || engine::Time::time() - _collisionTime <= _explosionTimer) return;
    // Ends the stuck state before exploding, so a later frame cannot explode the same hit twice.
    _collisionTime = 0.0f;
    // Without a surface normal the blast faces back along the spear.
    const engine::Vector3 axis = _collisionNormal ? *_collisionNormal : -transform().forward();
    const engine::Quaternion facing = engine::LookRotation(axis);
    Explode(transform().position(), MathHelper::RandomRotationAlongAxisRelative(facing, axis),
            _collisionTransform.get(), _collisionCollider.get());
}

void SpearMissile::OnDisable() {
    Projectile::OnDisable();
    _collisionTime = 0.0f;
    _collisionCollider = nullptr;
    _collisionTransform = nullptr;
    _collisionNormal.reset();
    if (engine::Rigidbody* body = rigidbody()) body->SetIsKinematic(false);
    if (RelativeTransformSynchronizerFixed* follower = _relativeTransformSynchronizerFixed.get()) {
        follower->SetOther(nullptr);
        follower->SetEnabled(false);
    }
}

void GuidedMissile::OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) {
    Projectile::OnShot(ability, force, velocity, fireBufferIndex);
    _velocity = velocity;
}

void GuidedMissile::OnDisable() {
    Projectile::OnDisable();
    target = nullptr;
}

void GuidedMissile::OnFrame() {
    // A found target is kept; the search resumes only once it is null again.
    if (target) return;
    switch (targetSeekingMethod) {
        case TargetSeekingMethod::Tank: {
            MissionController* mission = MissionController::instance.get();
            // An empty list or a null first entry leaves the target unset, and the next frame
            // tries again.
            if (mission && !mission->allEnemies.empty() && mission->allEnemies.front())
                target = &mission->allEnemies.front()->transform();
            break;
        }
        default:
            engine::Log::Error("TargetSeekingMethod '" +
                                   std::to_string(static_cast<int>(targetSeekingMethod)) + "' unknown.",
                               &gameObject());
    }
}

}  // namespace game
