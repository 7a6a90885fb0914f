/*
 * Supplies explosions for destroyed structures from an object pool. `CreatePool` and `Ignite` both
 * address the pool by context and template, so callers pass the same pair to each.
 */
#include "game/missions/StructureExplosion.h"

#include <optional>

#include "game/combat/Explosion.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void StructureExplosion::CreatePool(std::type_index context, engine::GameObject* explosionTemplate,
                                    int pooledAmount) {
    if (explosionTemplate)
        ObjectPoolManager::CreateObjectPool(context, explosionTemplate, ObjectType::PlainObject, pooledAmount, true);
}

void StructureExplosion::Ignite(std::type_index context, engine::GameObject* explosionTemplate,
                                const engine::Vector3& position, bool withDamage, engine::GameObject& owner) {
    if (!explosionTemplate) return;
    const engine::Quaternion rotation = MathHelper::RandomRotationAlongAxis(engine::Vector3(0, 1, 0));
    engine::GameObject* instance = ObjectPoolManager::Get(context, explosionTemplate, position, rotation);
    if (!instance) return;
    Explosion* explosion = instance->GetComponent<Explosion>();
    if (!explosion) {
        engine::Log::Error("Explosion template '" + explosionTemplate->name + "' has no Explosion.", &owner);
        // An instance that cannot ignite is deactivated, so it does not stay active in the scene.
        instance->SetActive(false);
        return;
    }
    // The instance comes from a pool and may be used again, so its damage is saved, set to zero
    // just for this ignition and put back; otherwise a later ignition with damage would find zero.
    const float damage = explosion->damage;
    if (!withDamage) explosion->damage = 0.0f;
    explosion->Ignite(position, rotation, nullptr, nullptr, std::nullopt, nullptr, -1);
    explosion->damage = damage;
}

}  // namespace game
