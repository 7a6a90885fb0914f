#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A tower with its weapon slots; the player's own tower is the one the gunner view enters.
/// Members so far: none (the mission controller and the camera navigator pass it around).
class Tower : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Tower>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
