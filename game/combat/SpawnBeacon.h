#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A build point where the player may deploy a tower. Members so far: none (the tower spawner
/// gathers them).
class SpawnBeacon : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpawnBeacon>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
