#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// The side a tower fights on.
enum class Faction { Player = 0, Enemy = 1 };

inline void DescribeEnum(engine::EnumValues<Faction>& e) {
    e.Value("Player", Faction::Player).Value("Enemy", Faction::Enemy);
}

}  // namespace game
