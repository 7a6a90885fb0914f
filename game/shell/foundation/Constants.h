#pragma once

#include <array>
#include <string>

#include "engine/math/Color.h"

namespace game {

/// A colour with a name.
struct NamedColor {
    NamedColor(std::string name, const engine::Color& color) : Name(std::move(name)), Color(color) {}
    std::string Name;
    engine::Color Color;
};

namespace Constants {

/// "red", "green" and "blue", in that order, with the pure colours. Built on first use.
const std::array<NamedColor, 3>& Colors();

namespace Strings {

inline constexpr int kNumberCount = 1000;

/// The decimal text of `value` ("0" ... "999") from a table built once on first use, so that
/// counters refreshed every frame assign a ready string instead of formatting one. Values
/// outside 0..999 are clamped into the table (a shown counter stays within three digits); the
/// table is never indexed out of range.
const std::string& numbers(int value);

}  // namespace Strings
}  // namespace Constants
}  // namespace game
