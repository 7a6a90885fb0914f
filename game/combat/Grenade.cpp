/*
 * Fuse, bounce and split behaviour layered on Projectile. OnCreate sets up the pools that Split
 * later draws from, and OnShot stamps the time that OnFrame measures the fuse against, so OnShot
 * must run before the fuse means anything. Contacts are decided in CanRicochet, while OnRicochet
 * damps the spin.
 */
#include "game/combat/Grenade.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/Explosion.h"
#include "game/combat/Health.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void Grenade::OnCreate() {
    Projectile::OnCreate();
    // The dynamic type keys the pools, so a subclass gets its own; Split must use the same key.
    const std::type_index context = typeid(*this);
    if (clusterTemplate)
        ObjectPoolManager::CreateObjectPool(context, clusterTemplate.get(), ObjectType::PlainObject,
                                            clusterCount, true);
    if (splitExplosionTemplate)
        ObjectPoolManager::CreateObjectPool(context, splitExplosionTemplate.get(), ObjectType::PlainObject, 2,
                                            true);
    if (engine::Rigidbody* body = rigidbody(); body && !body->useGravity()) {
        engine::Log::Warning("Grenade rigidbody component 'useGravity' field value was false.",
                             &gameObject());
        body->SetUseGravity(true);
    }
}

void Grenade::OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) {
    Projectile::OnShot(ability, force, velocity, fireBufferIndex);
    _onShotTime = engine::Time::time();
}

void Grenade::OnFrame() {
    // Each OnShot restarts the fuse: shot at 10 s with a delay of 6, it blows on the first frame
    // past 16 s.
    if (engine::Time::time() > _onShotTime + explosionDelay) Explode();
}

bool Grenade::CanRicochet(engine::GameObject* hitObject) {
    if (!Projectile::CanRicochet(hitObject)) return false;
    // Damageable things stop it, objectives excepted.
    Health* health = hitObject ? hitObject->GetComponentInParent<Health>(true) : nullptr;
    // The tag is read from the object holding the Health, which may be a parent of the one hit.
    return !health || health->gameObject().CompareTag("Objective");
}

void Grenade::OnRicochet(const CollisionEx& collision, const engine::Vector3& normal) {
    Projectile::OnRicochet(collision, normal);
    // At 0.3, a spin of 10 drops to 3, then 0.9.
    if (engine::Rigidbody* body = rigidbody())
        body->SetAngularVelocity(body->angularVelocity() * angularBounciness);
}

void Grenade::Split() {
    engine::Rigidbody* body = rigidbody();
    if (!body) return;
    ++_splitCount;
    // 1. Where and how fast.
    const engine::Vector3 p = body->position();
    const engine::Quaternion q = body->rotation();
    const float v = glm::length(body->velocity());
    IFireAbility* firedBy = ability();
    const int16_t shotId = fireBufferIndex();
    const std::type_index context = typeid(*this);
    // 2. The grenade goes.
    Explosion* explosion = nullptr;
    if (splitExplosionTemplate)
        if (engine::GameObject* e = ObjectPoolManager::Get(context, splitExplosionTemplate.get(), p, q))
            explosion = e->GetComponent<Explosion>();
    Explode(explosion, p, q, nullptr, nullptr);
    // 3. The bomblets, level or downwards.
    if (!clusterTemplate) return;
    for (int i = 0; i < clusterCount; ++i) {
        // Spread centres on the body's forward axis, not its velocity, so a tumbling grenade
        // throws where it faces.
        const engine::Vector3 d = MathHelper::DirectionInaccuracyCircular(
            q * engine::Vector3(0, 0, 1), spreadDistance, spreadRadius, -1.0f, 0.0f);
        engine::GameObject* cluster =
            ObjectPoolManager::Get(context, clusterTemplate.get(), p, engine::LookRotation(d));
        if (!cluster) continue;
        auto* clusterBody = cluster->GetComponent<engine::Rigidbody>();
        auto* bomblet = cluster->GetComponent<Projectile>();
        if (!clusterBody || !bomblet) continue;
        clusterBody->SetVelocity(d * v);
        // Force is speed times mass, the inverse of Gun's division: 20 at mass 0.5 gives 10.
        bomblet->OnShot(firedBy, v * clusterBody->mass(), v, shotId);
    }
}

}  // namespace game
