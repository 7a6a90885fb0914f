#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The movement sounds of the mission's enemies, on the mission controller's object. Members so
/// far: none (the sounds come with the enemies).
class EnemyMovementSfx : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyMovementSfx>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
