#pragma once

#include "engine/serialize/Fields.h"
#include "game/shell/foundation/FlagOperators.h"

namespace game {

/// A set of the three axes, as flags.
enum class Axis3 { X = 1, Y = 2, Z = 4 };

template <>
inline constexpr bool kFlagEnum<Axis3> = true;

inline void DescribeEnum(engine::EnumValues<Axis3>& e) {
    e.Value("X", Axis3::X).Value("Y", Axis3::Y).Value("Z", Axis3::Z).Flags();
}

}  // namespace game
