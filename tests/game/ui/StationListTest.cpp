/*
 * Feeds rail positions from a table to StationListMapping::Map, then passes the resulting mark
 * coordinate to NearestItem, so a wrong coordinate can also show up as a wrong item. A second test
 * gives NearestItem coordinates directly, for ties and for points beyond the end marks. Both
 * functions get all their input as arguments, so no test world is set up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/ui/hud/StationListMapping.h"

using game::StationListMapping;

namespace {

TEST(StationList, TheIndicatorAndTheNearestMarkForRailPositions) {
    struct Case {
        const char* name;
        std::vector<float> stations;  // rail positions
        std::vector<float> marks;     // item marks, list order
        bool loop, reversed;
        float t;
        std::optional<float> sliderT;  // none: no result
        float markX;
        std::optional<int> nearest;  // item
    };
    // On a loop the width closes the ring: from the last mark at 110 over the edge at 120 to the
    // first at 10 is 20 units. With stations 0.5 and 0.7 the gap is 0.8 long, so t 0.05 lies 0.35
    // / 0.8 = 0.4375 along it. That gives 110 + 8.75 = 118.75, and a slider of 0.875, as each half
    // of the gap runs it from 0 to 1.
    const float w = 120.0f;  // the list's width
    const Case cases[] = {
        {"between stations", {0, 0.5f, 1}, {10, 60, 110}, false, false, 0.75f, 0.75f, 85, 2},  // a tie: the
                                                                                               // later
        {"nearer the middle", {0, 0.5f, 1}, {10, 60, 110}, false, false, 0.7f, 0.7f, 80, 1},
        {"at the first", {0, 0.5f, 1}, {10, 60, 110}, false, false, 0.0f, 0.0f, 10, 0},
        {"reversed: the first station at the right end",
         {0, 0.5f, 1},
         {10, 60, 110},
         false,
         true,
         0.0f,
         1.0f,
         110,
         2},
        {"reversed, between", {0, 0.5f, 1}, {10, 60, 110}, false, true, 0.8f, 0.2f, 30, 0},
        {"loop gap after the last", {0, 0.3f, 0.6f}, {10, 60, 110}, true, false, 0.7f, 0.5f, 115, 2},
        {"loop gap, second half, before the first",
         {0, 0.3f, 0.6f},
         {10, 60, 110},
         true,
         false,
         0.9f,
         0.5f,
         5,
         0},
        {"f > a: just past the last", {0.5f, 0.7f}, {10, 110}, true, false, 0.8f, 0.25f, 112.5f, 1},
        {"f > a: before the first, nearer it", {0.5f, 0.7f}, {10, 110}, true, false, 0.2f, 0.25f, 2.5f, 0},
        {"f > a: before the first, still nearer the last",
         {0.5f, 0.7f},
         {10, 110},
         true,
         false,
         0.05f,
         0.875f,
         118.75f,
         1},
        {"one station on a line follows the raw position",
         {0.5f},
         {10},
         false,
         false,
         0.3f,
         0.3f,
         10,
         std::nullopt},
        {"two stations at one position",
         {0, 0.5f, 0.5f, 1},
         {10, 40, 70, 100},
         false,
         false,
         0.5f,
         1.0f / 3.0f,
         40,
         1},
        {"no marks stored yet", {0, 0.5f, 1}, {}, false, false, 0.5f, std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = StationListMapping::Map(c.t, c.stations, c.marks, w, c.loop, c.reversed);
        // A mismatch ends the test here, so c.sliderT is dereferenced below only when it holds a
        // value.
        ASSERT_EQ(r.has_value(), c.sliderT.has_value());
        if (r) {
            EXPECT_NEAR(r->sliderT, *c.sliderT, 1e-4f);
            EXPECT_NEAR(r->markX, c.markX, 1e-3f);
        }
        // A lone mark is never the nearest: the one-station case sits exactly on its mark, 10 on
        // 10, and expects none.
        EXPECT_EQ(StationListMapping::NearestItem(r ? r->markX : 0.0f, c.marks, c.loop), c.nearest);
    }
}

TEST(StationList, TheNearestMarkTiesGoToTheLaterAndOffTheEndsOfALineIsNone) {
    const std::vector<float> marks = {0, 10, 20};
    EXPECT_EQ(StationListMapping::NearestItem(5.0f, marks, false), 1);
    EXPECT_EQ(StationListMapping::NearestItem(4.9f, marks, false), 0);
    EXPECT_EQ(StationListMapping::NearestItem(-1.0f, marks, false), std::nullopt);
    // The same -1 that has no item on a line belongs to the first item on a loop.
    EXPECT_EQ(StationListMapping::NearestItem(-1.0f, marks, true), 0);
    EXPECT_EQ(StationListMapping::NearestItem(25.0f, marks, true), 2);
}

}  // namespace
