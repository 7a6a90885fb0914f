#pragma once

#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/math/Types.h"

namespace game {

/// The explosion of a destroyed structure, part or crate, from the pool of `context`.
struct StructureExplosion {
    /// Makes the pool of `explosionTemplate` (nothing without one).
    static void CreatePool(std::type_index context, engine::GameObject* explosionTemplate, int pooledAmount);
    /// Takes an explosion from the pool, turned randomly about the world Y axis at `position`,
    /// and ignites it without source: with the template's damage, or none for this ignition.
    static void Ignite(std::type_index context, engine::GameObject* explosionTemplate,
                       const engine::Vector3& position, bool withDamage, engine::GameObject& owner);
};

}  // namespace game
