#pragma once

#include "engine/serialize/Fields.h"
#include "game/shell/foundation/FlagOperators.h"

namespace game {

/// The player's guns, as flags: each gun carries one value; masks (the mission's allowed guns,
/// a weapon family) combine them.
enum class GunType {
    BasePrimary = 1,
    BaseSecondary = 2,
    RocketPrimary = 4,
    RocketSecondary = 8,
    LaserPrimary = 16,
    LaserSecondary = 32,
};

template <>
inline constexpr bool kFlagEnum<GunType> = true;

inline void DescribeEnum(engine::EnumValues<GunType>& e) {
    e.Value("BasePrimary", GunType::BasePrimary)
        .Value("BaseSecondary", GunType::BaseSecondary)
        .Value("RocketPrimary", GunType::RocketPrimary)
        .Value("RocketSecondary", GunType::RocketSecondary)
        .Value("LaserPrimary", GunType::LaserPrimary)
        .Value("LaserSecondary", GunType::LaserSecondary)
        .Flags();
}

}  // namespace game
