/*
 * Splits a number into groups of three digits and hands out pointers into shared string tables.
 * Division yields the lowest group first, so the groups are collected locally and then written out
 * in reverse.
 */
#include "game/ui/kit/BigNumbersPresenter.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/shell/foundation/Constants.h"

namespace game {

const std::array<std::string, 100>& BigNumbersPresenter::zeroedNumbers() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid.
    static const std::array<std::string, 100> table = [] {
        std::array<std::string, 100> t;
        for (int i = 0; i < 100; ++i) t[i] = std::string(i < 10 ? "00" : "0") + std::to_string(i);
        return t;
    }();
    return table;
}

int BigNumbersPresenter::GetBigNumberPresentation(int value,
                                                  std::span<const std::string*> presentationArray) {
    if (!presentationArray.data()) throw std::invalid_argument("presentationArray");
    if (value < 0) {
        // Below the writer's range: a negative group would index before the tables.
        engine::Log::Error("BigNumbersPresenter: the value " + std::to_string(value) +
                           " is below 0; it is written as 0");
        value = 0;
    }
    // Four groups hold any 32-bit int: 2147483647 gives 2, 147, 483 and 647.
    std::array<int, 4> groups{};
    int count = 0;
    // Testing at the end gives 0 one group.
    do {
        groups[static_cast<size_t>(count++)] = value % 1000;
        value /= 1000;
    } while (value > 0);
    if (presentationArray.size() < static_cast<size_t>(count))
        throw std::out_of_range("The 'presentationArray' length is too short.");
    const auto& zeroed = zeroedNumbers();
    for (int i = 0; i < count; ++i) {
        const int group = groups[static_cast<size_t>(count - 1 - i)];
        // 1005042 is collected as 42, 5, 1 and written as "1", "005", "042".
        presentationArray[static_cast<size_t>(i)] =
            i > 0 && group < 100 ? &zeroed[static_cast<size_t>(group)] : &Constants::Strings::numbers(group);
    }
    return count;
}

}  // namespace game
