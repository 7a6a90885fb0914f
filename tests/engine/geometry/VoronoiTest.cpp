#include "engine/geometry/Voronoi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

namespace {

using engine::Vector2;
using engine::VoronoiDiagram;

const std::vector<Vector2> kRectangle = {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}};

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(VoronoiTest, SeededCellsTileARectangle) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 random(seed);
        // Sites around an impact, some outside the rectangle (their cells may miss it).
        std::uniform_real_distribution<float> coordinate(-8.0f, 8.0f);
        std::vector<Vector2> sites;
        for (int i = 0; i < 10; ++i) sites.emplace_back(coordinate(random), coordinate(random));
        const VoronoiDiagram diagram(sites);
        float total = 0.0f;
        for (int i = 0; i < diagram.siteCount(); ++i) {
            const auto cell = diagram.ClippedCell(i, kRectangle);
            if (cell.empty()) continue;
            ASSERT_GE(cell.size(), 3u);
            total += VoronoiDiagram::SignedArea(cell);
            for (size_t k = 0; k < cell.size(); ++k) {
                const Vector2 p = cell[k];
                // Convex and counter-clockwise: every turn is to the left.
                EXPECT_GE(Cross(p, cell[(k + 1) % cell.size()], cell[(k + 2) % cell.size()]), -1e-5f) << seed;
                // Inside the rectangle.
                EXPECT_TRUE(p.x >= -3.0001f && p.x <= 3.0001f && p.y >= -2.0001f && p.y <= 2.0001f) << seed;
                // Nearest its own site (to the snapping grid).
                const float own = glm::distance(p, sites[static_cast<size_t>(i)]);
                for (const Vector2& other : sites) EXPECT_LE(own, glm::distance(p, other) + 2e-3f) << seed;
            }
        }
        EXPECT_NEAR(total, 24.0f, 1e-4f) << seed;
    }
}

TEST(VoronoiTest, SpecialSiteSets) {
    // One site: its cell is the whole outline.
    const VoronoiDiagram one(std::vector<Vector2>{{0.5f, 0.5f}});
    EXPECT_NEAR(VoronoiDiagram::SignedArea(one.ClippedCell(0, kRectangle)), 24.0f, 1e-5f);

    // Sites that snap to one point share a cell, owned by the first; collinear sites cut strips.
    const std::vector<Vector2> sites = {{-2, 0}, {0, 0}, {0.0001f, 0}, {2, 0}};
    const VoronoiDiagram strips(sites);
    EXPECT_NEAR(VoronoiDiagram::SignedArea(strips.ClippedCell(0, kRectangle)), 8.0f, 1e-4f);
    EXPECT_NEAR(VoronoiDiagram::SignedArea(strips.ClippedCell(1, kRectangle)), 8.0f, 1e-4f);
    EXPECT_TRUE(strips.ClippedCell(2, kRectangle).empty());
    EXPECT_NEAR(VoronoiDiagram::SignedArea(strips.ClippedCell(3, kRectangle)), 8.0f, 1e-4f);

    // A cell that misses the outline comes back empty.
    const VoronoiDiagram far(std::vector<Vector2>{{0, 0}, {0, 100}});
    EXPECT_TRUE(far.ClippedCell(1, kRectangle).empty());
    EXPECT_TRUE(far.ClippedCell(5, kRectangle).empty());

    EXPECT_FLOAT_EQ(VoronoiDiagram::SignedArea(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}}), -0.5f);
}

}  // namespace
