/*
 * Exercises building a navmesh from hand-made floors and boxes, both when it succeeds and when it
 * must be refused. NavMesh::Build works on process-wide state, read back through current(),
 * version() and SamplePosition, so the tests that call it hold a TestWorld. The refusals come from
 * a table of broken inputs run through BuildNavMesh, whose result carries the failing step and
 * message directly. The last test goes back through NavMesh::Build to check what a failure does to
 * the log and to a navmesh that was already current.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/TestWorld.h"

using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSources;
using engine::Vector3;
using navtest::Floor;

namespace {

TEST(NavMeshBuild, FloorBuildsAndBecomesTheCurrentNavMesh) {
    test::TestWorld tw;
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-20, -20, 20, 20));
    ASSERT_TRUE(NavMesh::Build(src, NavMeshBuildSettings{}, "arena"));
    const engine::NavMeshData* mesh = NavMesh::current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->sceneName(), "arena");
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_FLOAT_EQ(mesh->boundsMin().x, -20.0f);
    EXPECT_FLOAT_EQ(mesh->boundsMax().z, 20.0f);
    // The surface sits at most a cell above the ground.
    engine::NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 0, 4), 1.0f, NavMesh::AllAreas, hit));
    EXPECT_GE(hit.position.y, 0.0f);
    EXPECT_LE(hit.position.y, NavMeshBuildSettings{}.cellHeight + 1e-4f);

    // Removal has to clear both the current pointer and the queries: the sample that succeeded
    // above is repeated unchanged and must now miss.
    NavMesh::RemoveAllNavMeshData();
    EXPECT_EQ(NavMesh::current(), nullptr);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 0, 4), 1.0f, NavMesh::AllAreas, hit));
}

TEST(NavMeshBuild, NavMeshOfASceneGoesWithTheScene) {
    test::TestWorld tw;
    engine::Scene scene(tw.world().CreateScene("level", 2));
    NavMeshBuildSources src;
    src.meshes.push_back(Floor(-20, -20, 20, 20));
    ASSERT_TRUE(NavMesh::Build(src, NavMeshBuildSettings{}, "level", scene));
    // Taken while the navmesh is still current, so that the last check can tell that unloading
    // changed the version as well as the pointer.
    const uint64_t built = NavMesh::version();
    ASSERT_NE(NavMesh::current(), nullptr);
    tw.world().UnloadSceneObjects(scene.handle());
    EXPECT_EQ(NavMesh::current(), nullptr);
    EXPECT_NE(NavMesh::version(), built);
}

// One refused build. The step must equal the result's step exactly, while the fragment need only
// occur somewhere in the error text.
struct BadBuild {
    const char* name;
    NavMeshBuildSources sources;
    NavMeshBuildSettings settings;
    const char* step;
    const char* fragment;
};

NavMeshBuildSources With(engine::NavMeshBuildMesh mesh) {
    NavMeshBuildSources s;
    s.meshes.push_back(std::move(mesh));
    return s;
}

std::vector<BadBuild> BadBuilds() {
    std::vector<BadBuild> rows;
    rows.push_back({"nothing to build from", {}, {}, "check input", "no walkable triangle"});
    rows.push_back({"wrong winding",
                    With(Floor(-20, -20, 20, 20, 0, /*facingDown=*/true)),
                    {},
                    "rasterise",
                    "wrong winding: a floor triangle needs cross(v1 - v0, v2 - v0) to point up"});
    auto broken = Floor(-20, -20, 20, 20);
    // One index more leaves a count that 3 does not divide, although index 0 itself is valid.
    broken.indices.push_back(0);
    rows.push_back({"indices not in threes", With(broken), {}, "check input", "not a multiple of 3"});
    auto beyond = Floor(-20, -20, 20, 20);
    // Overwrites an index instead of adding one, so the count still passes the check for threes
    // and only the range is wrong.
    beyond.indices[4] = 9;
    rows.push_back(
        {"index beyond the vertices", With(beyond), {}, "check input", "index 9 beyond its 4 vertices"});
    auto area = Floor(-20, -20, 20, 20);
    area.area = 16;
    rows.push_back({"area out of range", With(area), {}, "check input", "area 16"});
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    rows.push_back({"cell size 0", With(Floor(-20, -20, 20, 20)), zeroCell, "check input", "cellSize"});
    NavMeshBuildSettings fine;
    // 400 m at 0.01 m is 40000 cells a side, or 1.6 billion in all, far over the limit of 33554432
    // cells.
    fine.cellSize = 0.01f;
    rows.push_back({"grid too fine", With(Floor(-200, -200, 200, 200)), fine, "heightfield", "too large"});
    NavMeshBuildSettings fat;
    // No point of a 40 m floor is more than 20 m from an edge, so a radius of 30 m leaves nothing.
    // The value itself is accepted, which is why the failure comes as late as the contours.
    fat.agentRadius = 30.0f;
    rows.push_back(
        {"agent wider than the floor", With(Floor(-20, -20, 20, 20)), fat, "contours", "no walkable region"});
    // Settings made in code beyond the field ranges: Recast's whole-cell conversions would
    // overflow an int.
    NavMeshBuildSettings huge;
    huge.agentRadius = 3e38f;
    rows.push_back({"agent radius of 3e38", With(Floor(-20, -20, 20, 20)), huge, "check input",
                    "must be at most 100"});
    NavMeshBuildSettings regions;
    regions.regionMinSize = 1e20f;
    rows.push_back({"region size of 1e20", With(Floor(-20, -20, 20, 20)), regions, "check input",
                    "regionMinSize"});
    rows.push_back({"floor wider than an int of cells", With(Floor(-1e12f, -1e12f, 1e12f, 1e12f)), {},
                    "heightfield", "cells is too large (the limit is 33554432 cells"});
    NavMeshBuildSources covered = With(Floor(-20, -20, 20, 20));
    // The box spans 45 m over a 40 m floor, 2.5 m past each edge, and stands from y = 0 to y = 2.
    covered.obstacles.push_back(navtest::Box(Vector3(0, 1, 0), Vector3(45, 2, 45)));
    rows.push_back({"box covering the floor", covered, {}, "contours", "no walkable region"});
    return rows;
}

TEST(NavMeshBuild, BadInputIsAnErrorNamingTheSceneAndTheStep) {
    for (const BadBuild& row : BadBuilds()) {
        SCOPED_TRACE(row.name);
        engine::NavMeshBuildResult r = engine::BuildNavMesh(row.sources, row.settings, "mission_01");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.step, row.step);
        EXPECT_NE(r.error.find("navmesh of scene \"mission_01\""), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(std::string("(") + row.step + ") failed"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(row.fragment), std::string::npos) << r.error;
    }
}

TEST(NavMeshBuild, FailedBuildIsLoggedAndLeavesNoNavMesh) {
    test::TestWorld tw;
    // Must succeed first, or there would be no earlier navmesh for the failed build to drop.
    ASSERT_TRUE(NavMesh::Build(With(Floor(-20, -20, 20, 20)), {}, "mission_01"));
    tw.log().ExpectError("navmesh of scene \"mission_01\": step 3 (rasterise) failed");
    EXPECT_FALSE(NavMesh::Build(With(Floor(-20, -20, 20, 20, 0, true)), {}, "mission_01"));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "wrong winding"));
    EXPECT_EQ(NavMesh::current(), nullptr) << "a stale navmesh would answer for the wrong level";
}

}  // namespace
