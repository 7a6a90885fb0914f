/*
 * Lazily built constant tables: each is a function-local static, so it is filled on the first call
 * and later calls return a reference to the same object.
 */
#include "game/shell/foundation/Constants.h"

#include <algorithm>

namespace game::Constants {

const std::array<NamedColor, 3>& Colors() {
    static const std::array<NamedColor, 3> colors{NamedColor("red", engine::Color(1, 0, 0, 1)),
                                                  NamedColor("green", engine::Color(0, 1, 0, 1)),
                                                  NamedColor("blue", engine::Color(0, 0, 1, 1))};
    return colors;
}

namespace Strings {

namespace {
std::array<std::string, kNumberCount> BuildNumbers() {
    std::array<std::string, kNumberCount> table;
    for (int i = 0; i < kNumberCount; ++i) table[static_cast<size_t>(i)] = std::to_string(i);
    return table;
}
}  // namespace

const std::string& numbers(int value) {
    static const std::array<std::string, kNumberCount> table = BuildNumbers();
    // -5 yields "0" and 1200 yields "999"; the returned reference stays valid because the table
    // lives until the program ends.
    return table[static_cast<size_t>(std::clamp(value, 0, kNumberCount - 1))];
}

}  // namespace Strings
}  // namespace game::Constants
