#pragma once

#include "game/shell/foundation/FlagOperators.h"

namespace game {

/// A set of the three axes, as flags.
enum class Axis3 { X = 1, Y = 2, Z = 4 };

template <>
inline constexpr bool kFlagEnum<Axis3> = true;

}  // namespace game
