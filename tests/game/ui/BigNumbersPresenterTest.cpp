/*
 * Checks how a number is split into groups of three digits for display. The presenter fills the
 * caller's array with pointers to strings and returns how many it used; the tests join them and
 * compare text and count, then try a negative value and arrays that are too small.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "game/ui/kit/BigNumbersPresenter.h"
#include "tests/support/TestWorld.h"

using game::BigNumbersPresenter;

namespace {

std::string Written(int value, int* groups = nullptr) {
    // Four slots hold any non-negative int: the largest splits into 2, 147, 483 and 647.
    std::array<const std::string*, 4> parts{};
    const int n = BigNumbersPresenter::GetBigNumberPresentation(value, parts);
    if (groups) *groups = n;
    std::string text;
    for (int i = 0; i < n; ++i) text += *parts[static_cast<size_t>(i)];
    return text;
}

TEST(BigNumbersPresenter, WritesTheDigitGroupsMostSignificantFirst) {
    struct Case {
        int value;
        const char* text;
        int groups;
    };
    // 1005 needs its second group padded: "1" and "005", where an unpadded 5 would read "15".
    const Case cases[] = {
        {0, "0", 1},
        {7, "7", 1},
        {999, "999", 1},
        {1005, "1005", 2},
        {123456, "123456", 2},
        {1000000, "1000000", 3},
        {2147483647, "2147483647", 4},
    };
    for (const Case& c : cases) {
        int groups = 0;
        EXPECT_EQ(Written(c.value, &groups), c.text);
        EXPECT_EQ(groups, c.groups) << c.value;
    }
}

TEST(BigNumbersPresenter, ANegativeValueIsLoggedAndWrittenAsZeroAndABadArrayRaises) {
    test::TestWorld tw;
    tw.log().ExpectError("below 0");
    EXPECT_EQ(Written(-5), "0");
    // 1000 needs two groups and finds one slot, which is out of range; an empty array is refused
    // as an argument even for 1.
    std::array<const std::string*, 1> shortArray{};
    EXPECT_THROW(BigNumbersPresenter::GetBigNumberPresentation(1000, shortArray), std::out_of_range);
    EXPECT_THROW(BigNumbersPresenter::GetBigNumberPresentation(1, std::span<const std::string*>()),
                 std::invalid_argument);
}

}  // namespace
