// Rounding a path's corners: the arcs' cut points, shared short segments and the untouched
// outer ends.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/VectorMath.h"
#include "game/fx/LineInterpolator.h"

namespace {

using engine::Vector3;
using game::LineInterpolator;

// Checks the point lists that corner smoothing returns, comparing positions by distance so that
// rounding in the arcs does not matter. With two or more segments the list holds the first point,
// then for each corner an entry, the arc's inner points and an exit, then the last point.
// Neighbouring corners on a short segment share one cut point.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_LT(engine::Distance(a, b), 1e-4f)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(LineInterpolator, TwoPointsOrFewerComeBackAsTheyAre) {
    const std::vector<Vector3> two = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(LineInterpolator::SmoothCorners(two, 60, 9), two);
    EXPECT_TRUE(LineInterpolator::SmoothCorners({}, 60, 9).empty());
}

TEST(LineInterpolator, AStraightLineKeepsItsEndsAndPutsTheArcOnTheLine) {
    // Segments of at least two radii: cut a radius from the corner.
    const std::vector<Vector3> line = {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}};
    const auto smooth = LineInterpolator::SmoothCorners(line, 60, 9);
    // First point, entry, nine inner points, exit, last point: 13 in all, so the exit is at index
    // 11. Both segments are 200 long, at least twice the radius of 60, so the cuts fall at 200 -
    // 60 and 200 + 60.
    ASSERT_EQ(smooth.size(), 1u + 1u + 9u + 1u + 1u);
    ExpectNear(smooth.front(), line.front());
    ExpectNear(smooth[1], {140, 0, 0});
    ExpectNear(smooth[11], {260, 0, 0});
    ExpectNear(smooth.back(), line.back());
    for (size_t i = 1; i < smooth.size(); ++i) {
        // Strictly greater, so a repeated or swapped point fails too.
        EXPECT_GT(smooth[i].x, smooth[i - 1].x) << i;
        EXPECT_FLOAT_EQ(smooth[i].y, 0.0f);
    }
}

TEST(LineInterpolator, ACornerBecomesAnArcAroundItsCorner) {
    const std::vector<Vector3> corner = {{0, 0, 0}, {200, 0, 0}, {200, 0, 200}};
    const auto smooth = LineInterpolator::SmoothCorners(corner, 60, 1);
    ASSERT_EQ(smooth.size(), 5u);
    ExpectNear(smooth[1], {140, 0, 0});
    // Halfway, entry and exit weigh a quarter each and the corner a half; corner and exit share x
    // = 200, hence 0.75. The result is (185, 0, 15).
    ExpectNear(smooth[2], {140 * 0.25f + 200 * 0.75f, 0, 60 * 0.25f});  // the arc's middle
    ExpectNear(smooth[3], {200, 0, 60});
}

TEST(LineInterpolator, ShortSegmentsAreSharedAtTheirMiddleAndTheOuterOnesUsedWhole) {
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const auto smooth = LineInterpolator::SmoothCorners(square, 60, 1);
    const std::vector<Vector3> expected = {
        {0, 0, 0},
        {0, 0, 0},  // the first segment whole: its entry is the first point
        LineInterpolator::GetPoint({0, 0, 0}, {10, 0, 0}, {10, 0, 5}, 0.5f),
        {10, 0, 5},  // the middle segment's midpoint, once
        LineInterpolator::GetPoint({10, 0, 5}, {10, 0, 10}, {0, 0, 10}, 0.5f),
        {0, 0, 10},
        {0, 0, 10},
    };
    // Two corners with three points each plus the two ends would make eight; the shared midpoint
    // leaves seven.
    ASSERT_EQ(smooth.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(smooth[i], expected[i]);
    }
}

}  // namespace
