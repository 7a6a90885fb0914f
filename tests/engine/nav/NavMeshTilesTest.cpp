// A wide ground is built as tiles on several threads, as every shipped mission's surface builds
// its own. The tiles must not show: on every shipped mission's ground the paths are as long as
// over the mesh built whole, and a build gives the same polygons whatever the number of threads
// and their timing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSceneSources.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/ShippedGame.h"

using engine::NavMesh;
using engine::NavMeshBuildResult;
using engine::NavMeshPath;
using engine::Vector3;

namespace {

const char* const kMissions[] = {"mission_01", "mission_02", "mission_03", "mission_04"};

/// What a mission's navmesh is built from, as its surface gathers it.
struct Ground {
    engine::NavMeshBuildSources sources;
    engine::NavMeshBuildSettings settings;
};

Ground LoadGround(test::ContentWorld& cw, const char* mission) {
    test::PrepareShippedGame(cw);
    Ground g;
    EXPECT_TRUE(engine::SceneManager::LoadScene(mission));
    cw.tw().Frame();
    auto* surface = engine::FindObjectOfType<engine::NavMeshSurface>();
    const engine::NavMeshData* built = NavMesh::current();
    if (!surface || !built) {
        ADD_FAILURE() << mission << " has no navmesh";
        return g;
    }
    g.sources = engine::GatherNavMeshSources(surface->gameObject().scene(), surface->walkableLayers,
                                             surface->carveLayers);
    g.settings = built->settings();  // its cell size and tiles as the surface built them
    EXPECT_FLOAT_EQ(g.settings.cellSize, 0.5f);
    EXPECT_GT(built->tileCount(), 4) << "the surface builds the mission's wide ground as tiles";
    return g;
}

/// Start and end as fractions of the ground's box, across it, along it and short.
struct Pair {
    float x0, z0, x1, z1;
};
constexpr Pair kPairs[] = {
    {0.1f, 0.1f, 0.9f, 0.9f},     {0.9f, 0.1f, 0.1f, 0.9f},    {0.5f, 0.1f, 0.5f, 0.9f},
    {0.1f, 0.5f, 0.9f, 0.5f},     {0.3f, 0.2f, 0.7f, 0.8f},    {0.25f, 0.75f, 0.8f, 0.3f},
    {0.05f, 0.95f, 0.95f, 0.05f}, {0.45f, 0.45f, 0.55f, 0.6f},
};

/// The point of `mesh` under a fraction of its box (looked for within 50 m), or false.
bool OnMesh(const engine::NavMeshData& mesh, float fx, float fz, Vector3& out) {
    const Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    const Vector3 p(lo.x + (hi.x - lo.x) * fx, (lo.y + hi.y) * 0.5f, lo.z + (hi.z - lo.z) * fz);
    engine::NavMeshHit hit;
    if (!NavMesh::SamplePosition(p, 50.0f, NavMesh::AllAreas, hit)) return false;
    out = hit.position;
    return true;
}

/// Builds `g` whole and as tiles and plans every pair of `kPairs` on both.
void ExpectTheSamePaths(const Ground& g, const char* name) {
    engine::NavMeshBuildSettings whole = g.settings;
    whole.tileSize = 0;
    const NavMeshBuildResult solo = engine::BuildNavMesh(g.sources, whole, name);
    const NavMeshBuildResult tiled = engine::BuildNavMesh(g.sources, g.settings, name);
    ASSERT_TRUE(solo) << solo.error;
    ASSERT_TRUE(tiled) << tiled.error;
    EXPECT_EQ(solo.data->tileCount(), 1);
    EXPECT_GT(tiled.data->tileCount(), 4) << "the ground is wider than a tile";
    int compared = 0;
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(testing::Message()
                     << pair.x0 << ", " << pair.z0 << " to " << pair.x1 << ", " << pair.z1);
        NavMesh::SetNavMeshData(solo.data);
        Vector3 from, to;
        if (!OnMesh(*solo.data, pair.x0, pair.z0, from) || !OnMesh(*solo.data, pair.x1, pair.z1, to))
            continue;
        NavMeshPath soloPath, tiledPath;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, soloPath));
        NavMesh::SetNavMeshData(tiled.data);
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, tiledPath));
        EXPECT_EQ(tiledPath.status, soloPath.status);
        const float length = soloPath.Length();
        EXPECT_NEAR(tiledPath.Length(), length, 0.5f + 0.01f * length);
        EXPECT_LT(glm::distance(tiledPath.corners.back(), soloPath.corners.back()), 0.5f);
        ++compared;
    }
    EXPECT_GE(compared, 6) << "most pairs lie on the ground";
    NavMesh::RemoveAllNavMeshData();
}

TEST(NavMeshTiles, TiledPathsAreAsLongAsOverTheWholeMeshOnEveryShippedMission) {
    for (const char* mission : kMissions) {
        SCOPED_TRACE(mission);
        test::ContentWorld cw;
        ExpectTheSamePaths(LoadGround(cw, mission), mission);
    }
}

// A walker's next corner, searched over its corridor's kept portals, is Detour's own on every
// shipped mission's tiled ground (whose tile borders cut polygon edges part way).
TEST(NavMeshTiles, TheNextCornerOverKeptPortalsIsDetoursOnEveryShippedMission) {
    for (const char* mission : kMissions) {
        SCOPED_TRACE(mission);
        test::ContentWorld cw;
        LoadGround(cw, mission);
        const engine::NavMeshData* mesh = NavMesh::current();
        ASSERT_NE(mesh, nullptr);
        std::vector<std::pair<Vector3, Vector3>> trips;
        for (const Pair& pair : kPairs) {
            Vector3 from, to;
            if (OnMesh(*mesh, pair.x0, pair.z0, from) && OnMesh(*mesh, pair.x1, pair.z1, to))
                trips.emplace_back(from, to);
        }
        ASSERT_GE(trips.size(), 6u) << "most pairs lie on the ground";
        int compared = 0, turned = 0;
        navtest::ExpectKeptPortalCornersAsDetours(*mesh, trips, compared, turned);
        EXPECT_GT(compared, 200);
        EXPECT_GT(turned, 20);
    }
}

TEST(NavMeshTiles, ABuildGivesTheSamePolygonsWhateverTheThreads) {
    test::ContentWorld cw;
    const Ground g = LoadGround(cw, "mission_01");
    const NavMeshBuildResult first = engine::BuildNavMesh(g.sources, g.settings, "mission_01", 1);
    ASSERT_TRUE(first) << first.error;
    ASSERT_GT(first.tiles.tiles.size(), 4u);
    for (int threads : {1, 2, 3, 8, 0}) {
        SCOPED_TRACE(threads);
        const NavMeshBuildResult again = engine::BuildNavMesh(g.sources, g.settings, "mission_01", threads);
        ASSERT_TRUE(again) << again.error;
        EXPECT_EQ(again.data->polygonCount(), first.data->polygonCount());
        EXPECT_TRUE(again.tiles.tiles == first.tiles.tiles) << "the tiles' Detour data differ";
    }
}

}  // namespace
