#include "game/fx/LineInterpolator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;
using game::LineInterpolator;

void ExpectPoints(const std::vector<Vector3>& expected, const std::vector<Vector3>& actual,
                  const std::string& name) {
    ASSERT_EQ(expected.size(), actual.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].x, actual[i].x, 1e-4f) << name << " point " << i;
        EXPECT_NEAR(expected[i].y, actual[i].y, 1e-4f) << name << " point " << i;
        EXPECT_NEAR(expected[i].z, actual[i].z, 1e-4f) << name << " point " << i;
    }
}

TEST(LineInterpolatorTest, SmoothCornersTable) {
    struct Case {
        std::string name;
        std::vector<Vector3> input;
        float radius;
        int vertices;
        std::vector<Vector3> expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 60.0f, 9, {}},
        {"two points copied", {{0, 0, 0}, {5, 0, 3}}, 60.0f, 9, {{0, 0, 0}, {5, 0, 3}}},
        // A straight line: first, entry at r, the arc's points on the line, exit at r, last.
        {"three in a line",
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         2.0f,
         3,
         {{0, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {20, 0, 0}}},
        // Long segments are cut at r: the arc is the quadratic Bezier with the corner as control.
        {"long segments cut at r",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}},
         2.0f,
         1,
         {{0, 0, 0}, {8, 0, 0}, {9.5f, 0, 0.5f}, {10, 0, 2}, {10, 0, 10}}},
        // Radius 60 over 10 m segments: the outer segments are used whole (the end points come
        // twice), the inner one is cut at its midpoint, which both arcs share.
        {"radius 60 over short segments",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {20, 0, 10}},
         60.0f,
         1,
         {{0, 0, 0}, {0, 0, 0}, {7.5f, 0, 1.25f}, {10, 0, 5}, {12.5f, 0, 8.75f}, {20, 0, 10}, {20, 0, 10}}},
    };
    for (const Case& c : cases)
        ExpectPoints(c.expected, LineInterpolator::SmoothCorners(c.input, c.radius, c.vertices), c.name);
}

TEST(LineInterpolatorTest, SmoothCornersAsThePathPreviewCallsIt) {
    // Segments of 100 m, under two radii: the first corner starts at the first point, the
    // inner segments are shared at their midpoints; 9 arc points and an exit per corner.
    const std::vector<Vector3> path = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {200, 0, 100}, {200, 0, 200}};
    const auto smooth = LineInterpolator::SmoothCorners(path, 60.0f, 9);
    EXPECT_EQ(smooth.size(), 1u + 11u + 10u + 10u + 1u);
    EXPECT_EQ(smooth.front(), path.front());
    EXPECT_EQ(smooth.back(), path.back());
}

TEST(LineInterpolatorTest, GetPointClampsT) {
    const Vector3 a(0, 0, 0), b(1, 2, 0), c(2, 0, 0);
    EXPECT_EQ(LineInterpolator::GetPoint(a, b, c, -1.0f), a);
    EXPECT_EQ(LineInterpolator::GetPoint(a, b, c, 2.0f), c);
    EXPECT_EQ(LineInterpolator::GetPoint(a, b, c, 0.5f), Vector3(1, 1, 0));
}

TEST(LineInterpolatorTest, SmoothLine) {
    const std::vector<Vector3> line = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}};
    // Segments shorter than two segment sizes get no extra points.
    ExpectPoints(line, LineInterpolator::SmoothLine(line, 10.0f), "long segment size");
    ExpectPoints(line, LineInterpolator::SmoothLine(line, 2.0f), "segment size over half");
    // A segment size that cannot count points gives a copy.
    ExpectPoints(line, LineInterpolator::SmoothLine(line, 0.0f), "zero");
    ExpectPoints(line, LineInterpolator::SmoothLine(line, -1.0f), "negative");

    // Size 1 over 3 m: two points inside each segment, on a curve through every input point.
    const auto smooth = LineInterpolator::SmoothLine(line, 1.0f);
    ASSERT_EQ(smooth.size(), 7u);
    EXPECT_EQ(smooth[0], line[0]);
    EXPECT_EQ(smooth[3], line[1]);
    EXPECT_EQ(smooth[6], line[2]);
    for (size_t i = 1; i < 3; ++i) EXPECT_GT(smooth[i].x, smooth[i - 1].x);
    EXPECT_GT(smooth[4].z, 0.0f);
    EXPECT_LT(smooth[4].z, smooth[5].z);
}

}  // namespace
