#pragma once

namespace game {

/// A set of the three axes, as flags.
enum class Axis3 { X = 1, Y = 2, Z = 4 };

constexpr Axis3 operator|(Axis3 a, Axis3 b) {
    return static_cast<Axis3>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Axis3 operator&(Axis3 a, Axis3 b) {
    return static_cast<Axis3>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr Axis3 operator~(Axis3 a) {
    return static_cast<Axis3>(~static_cast<int>(a));
}

}  // namespace game
