#pragma once

#include <string_view>

#include "engine/serialize/Fields.h"
#include "game/shell/foundation/FlagOperators.h"

namespace game {

/// The kinds of automatic towers, as flags: a tower is of one kind; masks (the mission's
/// allowed towers) combine them.
enum class TowerType {
    None = 0,
    Cannon = 1,
    Freeze = 2,
    Mortar = 4,
    Gauss = 8,
};

template <>
inline constexpr bool kFlagEnum<TowerType> = true;

inline void DescribeEnum(engine::EnumValues<TowerType>& e) {
    e.Value("None", TowerType::None)
        .Value("Cannon", TowerType::Cannon)
        .Value("Freeze", TowerType::Freeze)
        .Value("Mortar", TowerType::Mortar)
        .Value("Gauss", TowerType::Gauss)
        .Flags();
}

/// "Cannon", "Freeze", "Mortar" or "Gauss"; empty for any other value.
constexpr std::string_view TowerTypeName(TowerType towerType) {
    switch (towerType) {
        case TowerType::Cannon:
            return "Cannon";
        case TowerType::Freeze:
            return "Freeze";
        case TowerType::Mortar:
            return "Mortar";
        case TowerType::Gauss:
            return "Gauss";
        default:
            return {};
    }
}

}  // namespace game
