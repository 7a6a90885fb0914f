#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/TestWorld.h"

using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSources;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using navtest::Box;
using navtest::Floor;
using navtest::Horizontal;

namespace {

NavMeshBuildSettings Agent(float radius) {
    NavMeshBuildSettings s;
    s.agentRadius = radius;
    s.agentHeight = 3.0f;
    return s;
}

// A wall across the middle of a 60 m square, between a start in the south and a goal in the
// north; the path has to go round one of its ends.
TEST(NavMeshPathing, PathAroundABoxKeepsTheAgentRadiusFromIt) {
    struct Row {
        const char* name;
        engine::NavMeshBuildBox wall;
        float radius;
    };
    const Row rows[] = {
        {"axis-aligned wall, radius 1", Box(Vector3(0, 2.5f, 0), Vector3(30, 5, 4)), 1.0f},
        {"axis-aligned wall, radius 2", Box(Vector3(0, 2.5f, 0), Vector3(30, 5, 4)), 2.0f},
        {"wall turned 30 degrees", Box(Vector3(0, 2.5f, 0), Vector3(30, 5, 4), 30.0f), 1.0f},
        {"wall off centre, turned 45", Box(Vector3(-4, 2.5f, 0), Vector3(24, 5, 6), 45.0f), 2.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TestWorld tw;
        NavMeshBuildSources src;
        src.meshes.push_back(Floor(-30, -30, 30, 30));
        src.obstacles.push_back(row.wall);
        ASSERT_TRUE(NavMesh::Build(src, Agent(row.radius), "walls"));

        const Vector3 from(0, 0, -20), to(0, 0, 20);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        ASSERT_GE(path.corners.size(), 3u) << "the straight line is blocked, so the path must bend";
        EXPECT_LT(Horizontal(path.corners.front(), from), 1e-3f);
        EXPECT_LT(Horizontal(path.corners.back(), to), 1e-3f);
        EXPECT_GE(navtest::ClearanceOf(path.corners, row.wall), row.radius);
        EXPECT_LT(path.Length(), 80.0f) << "round the wall, not round the world";
    }
}

// A walker keeps the corners after its next one while that one stays: the shortcut agents use
// must give exactly the corners a full search would, wherever the start has moved.
TEST(NavMeshPathing, AStartMovedWithItsSecondCornerKeptKeepsEveryCornerAfter) {
    test::TestWorld tw;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-30, -30, 30, 30));
    src.obstacles.push_back(Box(Vector3(0, 2.5f, 0), Vector3(30, 5, 4)));
    src.obstacles.push_back(Box(Vector3(-12, 2.5f, 14), Vector3(10, 5, 3), 20.0f));
    ASSERT_TRUE(NavMesh::Build(src, Agent(1.0f), "walls"));
    const engine::NavMeshData& mesh = *NavMesh::current();
    const Vector3 from(4, 0, -20), to(-14, 0, 24);
    const engine::NavMeshLocation start = mesh.FindNearest(from, mesh.agentReach(), NavMesh::AllAreas);
    const engine::NavMeshLocation end = mesh.FindNearest(to, mesh.agentReach(), NavMesh::AllAreas);
    std::vector<uint32_t> corridor;
    Vector3 reached;
    ASSERT_EQ(mesh.FindCorridor(start, end, NavMesh::AllAreas, corridor, reached),
              NavMeshPathStatus::PathComplete);
    std::vector<Vector3> before;
    uint32_t secondBefore = 0;
    mesh.Corners(start.position, reached, corridor, before, &secondBefore);
    ASSERT_GE(before.size(), 4u) << "round both walls";

    int kept = 0, changed = 0;
    for (int i = 0; i < 40; ++i) {
        // Starts towards the next corner, and off to either side of the way there.
        const float t = static_cast<float>(i % 10) / 10.0f;
        const Vector3 side = Vector3(static_cast<float>(i / 10 - 2) * 3.0f, 0, 0);
        const Vector3 moved = start.position + (before[1] - start.position) * t + side;
        Vector3 first, second;
        uint32_t polygon = 0;
        ASSERT_TRUE(mesh.SecondCorner(moved, reached, corridor, first, second, polygon));
        std::vector<Vector3> full;
        uint32_t secondFull = 0;
        mesh.Corners(moved, reached, corridor, full, &secondFull);
        ASSERT_GE(full.size(), 2u);
        EXPECT_EQ(full[0], first);
        EXPECT_EQ(full[1], second);
        EXPECT_EQ(secondFull, polygon);
        if (second == before[1] && polygon == secondBefore) {
            ++kept;
            std::vector<Vector3> spliced = before;
            spliced[0] = first;
            EXPECT_EQ(full, spliced) << "start " << i;
        } else {
            ++changed;
        }
    }
    EXPECT_GT(kept, 10);
    EXPECT_GT(changed, 0) << "some starts see past the old next corner";
}

TEST(NavMeshPathing, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    test::TestWorld tw;
    const float r = 1.0f;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-30, -30, 30, -5));  // south island
    src.meshes.push_back(Floor(-30, 5, 30, 30));    // north island, 10 m of void between
    src.meshes.push_back(Floor(40, -30, 80, 30));   // east field with a rock on it
    const engine::NavMeshBuildBox rock = Box(Vector3(60, 2.5f, 0), Vector3(10, 5, 10));
    src.obstacles.push_back(rock);
    ASSERT_TRUE(NavMesh::Build(src, Agent(r), "islands"));

    // Across the gap: the path stops on the south shore, facing the target.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -20), Vector3(0, 0, 20), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    const Vector3 shore = path.corners.back();
    EXPECT_NEAR(shore.x, 0.0f, 1.0f);
    EXPECT_NEAR(shore.z, -5.0f - r, 0.5f);

    // Into the rock: the path ends on the rim the radius keeps free round it, beside the middle
    // of a side (the nearest points to the centre), not at a corner.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(60, 0, -25), Vector3(60, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    const Vector3 rim = path.corners.back();
    EXPECT_GE(navtest::DistanceToFootprint(rock, rim), r);
    EXPECT_LE(Horizontal(rim, Vector3(60, 0, 0)), 5.0f + r + 1.5f);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(rim, 0.01f, NavMesh::AllAreas, hit)) << "the end is on the mesh";
}

TEST(NavMeshPathing, NoPathWithoutAStartOnTheMeshOrWithoutAreas) {
    test::TestWorld tw;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-30, -30, 30, 30));
    NavMeshPath path;
    path.corners.push_back(Vector3(1, 2, 3));
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(5, 0, 5), NavMesh::AllAreas, path))
        << "no navmesh yet";
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

    ASSERT_TRUE(NavMesh::Build(src, Agent(1.0f), "field"));
    struct Row {
        const char* name;
        Vector3 from, to;
        engine::NavMeshQueryFilter filter;
        bool found;
        NavMeshPathStatus status;
    };
    const Row rows[] = {
        {"on the mesh",
         {0, 0, 0},
         {10, 0, 10},
         {0, NavMesh::AllAreas},
         true,
         NavMeshPathStatus::PathComplete},
        {"start far off the mesh",
         {100, 0, 0},
         {10, 0, 10},
         {0, NavMesh::AllAreas},
         false,
         NavMeshPathStatus::PathInvalid},
        {"start high above the mesh",
         {0, 20, 0},
         {10, 0, 10},
         {0, NavMesh::AllAreas},
         false,
         NavMeshPathStatus::PathInvalid},
        {"target beyond the search distance",
         {0, 0, 0},
         {500, 0, 0},
         {0, NavMesh::AllAreas},
         false,
         NavMeshPathStatus::PathInvalid},
        {"target off the edge, within reach",
         {0, 0, 0},
         {40, 0, 0},
         {0, NavMesh::AllAreas},
         true,
         NavMeshPathStatus::PathPartial},
        {"area mask without the walkable area",
         {0, 0, 0},
         {10, 0, 10},
         {0, 1 << 3},
         false,
         NavMeshPathStatus::PathInvalid},
        {"another agent type",
         {0, 0, 0},
         {10, 0, 10},
         {1, NavMesh::AllAreas},
         false,
         NavMeshPathStatus::PathInvalid},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NavMesh::CalculatePath(row.from, row.to, row.filter, path), row.found);
        EXPECT_EQ(path.status, row.status);
        EXPECT_EQ(path.corners.empty(), !row.found);
    }
}

TEST(NavMeshSampling, SnapsToTheNearestPointWithinTheDistanceOnly) {
    test::TestWorld tw;
    const float ch = NavMeshBuildSettings{}.cellHeight;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-20, -20, 20, 20));
    ASSERT_TRUE(NavMesh::Build(src, Agent(1.0f), "field"));
    // The floor's edge less the agent radius, rounded up to whole cells, and the ledge cell.
    const float edge = 20.0f - 1.0f - 0.3f;
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool hit;
        Vector3 expected;  // where it lands (when hit)
        float tolerance;
    };
    const Row rows[] = {
        {"on the floor", {3, 0, -4}, 1.0f, true, {3, ch, -4}, ch},
        {"above the floor", {3, 2.5f, -4}, 3.0f, true, {3, ch, -4}, ch},
        {"too far above", {3, 2.5f, -4}, 2.0f, false, {}, 0},
        {"beside the mesh", {25, 0, 0}, 10.0f, true, {edge, ch, 0}, 0.5f},
        {"beside the mesh, too far", {25, 0, 0}, 4.0f, false, {}, 0},
        {"off a corner", {30, 0, 30}, 20.0f, true, {edge, ch, edge}, 0.5f},
        {"negative distance", {3, 0, -4}, -1.0f, false, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(row.point, row.maxDistance, NavMesh::AllAreas, hit), row.hit);
        EXPECT_EQ(hit.hit, row.hit);
        if (row.hit) {
            EXPECT_LT(glm::distance(hit.position, row.expected), row.tolerance + 1e-4f);
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, row.point), 1e-4f);
            EXPECT_LE(hit.distance, row.maxDistance);
            EXPECT_EQ(hit.mask, 1 << 0);
        } else {
            EXPECT_EQ(hit.position.x, inf);
            EXPECT_EQ(hit.distance, inf);
        }
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 0, -4), 1.0f, 1 << 2, hit))
        << "area 2 is not on this mesh";
}

}  // namespace

namespace {

bool SameLocation(const engine::NavMeshLocation& a, const engine::NavMeshLocation& b) {
    return a.polygon == b.polygon && std::memcmp(&a.position, &b.position, sizeof(Vector3)) == 0;
}

// Agents look for their polygon starting from where they were. Whatever the hint (the right
// polygon, a neighbour, one far off, none of this mesh's), the answer must be Detour's own,
// to the bit: over a ground cut by tiles and a wall, with a deck above part of it (both in
// reach between them), from points on corners as well as inside polygons, at heights from the
// ground to the deck.
TEST(NavMeshPathing, AHintedNearestSearchFindsWhatAnUnhintedOneFinds) {
    test::TestWorld tw;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-30, -30, 30, 30));
    src.meshes.push_back(Floor(-10, -10, 10, 4, 4.0f));  // a deck over walkable ground
    src.obstacles.push_back(Box(Vector3(0, 2.5f, 18), Vector3(30, 5, 4), 20.0f));
    NavMeshBuildSettings settings = Agent(1.0f);
    settings.tileSize = 48;  // tiles of 14.4 m: the searches cross tile borders
    ASSERT_TRUE(NavMesh::Build(src, settings, "hints"));
    const engine::NavMeshData& mesh = *NavMesh::current();
    ASSERT_GT(mesh.tileCount(), 1);
    const Vector3 reach = mesh.agentReach();

    std::vector<Vector3> points;
    for (float x = -31.0f; x <= 31.0f; x += 1.45f)
        for (float z = -31.0f; z <= 31.0f; z += 1.7f)
            for (float y : {0.0f, 0.2f, 1.3f, 2.0f, 2.6f, 4.0f}) points.emplace_back(x, y, z);
    // Exactly on polygon corners: where footprints touch.
    for (int i = 0; i < 200; ++i) {
        const Vector3 p(-28.0f + 0.29f * static_cast<float>(i), 0.0f, 5.0f - 0.11f * static_cast<float>(i));
        const engine::NavMeshLocation at = mesh.FindNearest(p, reach, NavMesh::AllAreas);
        if (at) points.push_back(at.position);
    }
    uint32_t previous = 0;
    int hinted = 0;
    for (const Vector3& p : points) {
        const engine::NavMeshLocation expected = mesh.FindNearest(p, reach, NavMesh::AllAreas);
        for (uint32_t hint : {expected.polygon, previous, 1u, 0xfffffu}) {
            const engine::NavMeshLocation got = mesh.FindNearest(p, reach, NavMesh::AllAreas, hint);
            ASSERT_TRUE(SameLocation(got, expected))
                << "at (" << p.x << ", " << p.y << ", " << p.z << ") with hint " << hint;
        }
        if (expected) ++hinted;
        if (expected) previous = expected.polygon;
    }
    EXPECT_GT(hinted, static_cast<int>(points.size()) / 2) << "most points are on the mesh";
}

// The next corner searched over a corridor's kept portals answers as Detour's own search does,
// to the bit: for walkers going along corridors that cross tile borders and turn round boxes,
// dropping the polygons they pass, from starts on the mesh, exactly on portals and corners, and
// off the first polygon.
TEST(NavMeshPathing, TheNextCornerOverKeptPortalsIsDetoursToTheBit) {
    test::TestWorld tw;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-40, -40, 40, 40));
    src.obstacles.push_back(Box(Vector3(0, 2.5f, 0), Vector3(30, 5, 4)));
    src.obstacles.push_back(Box(Vector3(-15, 2.5f, 18), Vector3(12, 5, 3), 35.0f));
    src.obstacles.push_back(Box(Vector3(18, 2.5f, -16), Vector3(4, 5, 20), -20.0f));
    src.obstacles.push_back(Box(Vector3(-20, 2.5f, -22), Vector3(6, 5, 6), 45.0f));
    NavMeshBuildSettings settings = Agent(1.0f);
    settings.tileSize = 48;
    ASSERT_TRUE(NavMesh::Build(src, settings, "portals"));
    const engine::NavMeshData& mesh = *NavMesh::current();
    ASSERT_GT(mesh.tileCount(), 4);
    int compared = 0, turned = 0;
    navtest::ExpectKeptPortalCornersAsDetours(mesh,
                                              {{{4, 0, -30}, {-14, 0, 30}},
                                               {{-35, 0, -35}, {35, 0, 35}},
                                               {{30, 0, -30}, {-30, 0, 10}},
                                               {{0, 0, 30}, {0, 0, -30}},
                                               {{-5, 0, -3}, {5, 0, 3}},
                                               {{25, 0, 0}, {26, 0, 1}}},
                                              compared, turned);
    EXPECT_GT(compared, 200);
    EXPECT_GT(turned, 20) << "the walkers pass many polygons";
}

}  // namespace
