#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The movement sounds of the mission's enemies, on the mission controller's object. Members so
/// far: the `AudioSourceWithTarget` record enemies point at (the sources and their allocation
/// come with the movement sounds).
class EnemyMovementSfx : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyMovementSfx>& f) { f.Base<engine::Behaviour>(); }

    /// A pooled looping source lent to one enemy.
    struct AudioSourceWithTarget {};
};

}  // namespace game
