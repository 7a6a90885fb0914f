// Navigation: the cost of our path query layer against the same Detour calls made directly,
// the build time of a mission-sized navmesh, and agents driven as the game's units drive
// theirs (Nav/Agents/Drive: per frame, "allocs_per_frame" must read 0).
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include "bench/support/AllocationCounter.h"

namespace {

using engine::Vector3;

// A 400 x 400 m floor with 20 boxes, the sample mission's agent (radius 2, height 3).
engine::NavMeshBuildSources Mission() {
    engine::NavMeshBuildSources src;
    engine::NavMeshBuildMesh floor;
    floor.vertices = {{-200, 0, -200}, {-200, 0, 200}, {200, 0, -200}, {200, 0, 200}};
    floor.indices = {0, 1, 2, 2, 1, 3};
    src.meshes.push_back(floor);
    for (int i = 0; i < 20; ++i) {
        const float x = -150.0f + 75.0f * static_cast<float>(i % 5);
        const float z = -120.0f + 80.0f * static_cast<float>(i / 5);
        src.obstacles.push_back({Vector3(x, 5, z), Vector3(40, 10, 10),
                                 engine::AngleAxis(static_cast<float>(i * 17 % 90), Vector3(0, 1, 0))});
    }
    return src;
}

engine::NavMeshBuildSettings Agent() {
    engine::NavMeshBuildSettings s;
    s.agentRadius = 2.0f;
    s.agentHeight = 3.0f;
    return s;
}

// Query pairs across the floor from a fixed generator, so both sides get the same work.
std::vector<std::pair<Vector3, Vector3>> Pairs(int n) {
    std::vector<std::pair<Vector3, Vector3>> out;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 380.0f - 190.0f;
    };
    for (int i = 0; i < n; ++i) {
        Vector3 a(next(), 0, next()), b(next(), 0, next());
        out.emplace_back(a, b);
    }
    return out;
}

/// The same mesh, installed in our layer and opened directly in Detour.
struct Fixture {
    engine::World world;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh{nullptr, dtFreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, dtFreeNavMeshQuery};
    dtQueryFilter filter;
    std::vector<std::pair<Vector3, Vector3>> pairs = Pairs(256);
    Vector3 reach{0.0f};

    Fixture() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::NavMeshBuildResult built = engine::BuildNavMesh(Mission(), Agent(), "bench");
        if (!built) throw std::runtime_error(built.error);
        reach = built.data->agentReach();
        const int nodes = std::clamp(built.data->polygonCount() + 16, 2048, 65534);
        engine::NavMesh::SetNavMeshData(built.data);
        // Detour's own mesh over the same tiles, as our layer sets its up.
        const engine::NavMeshTiles& tiles = built.tiles;
        dtNavMeshParams params{};
        params.orig[0] = tiles.origin.x;
        params.orig[1] = tiles.origin.y;
        params.orig[2] = tiles.origin.z;
        params.tileWidth = tiles.tileSizeX;
        params.tileHeight = tiles.tileSizeZ;
        params.maxTiles = static_cast<int>(tiles.tiles.size());
        params.maxPolys = tiles.maxPolygons;
        mesh.reset(dtAllocNavMesh());
        mesh->init(&params);
        for (const std::vector<uint8_t>& tile : tiles.tiles) {
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
            std::memcpy(data, tile.data(), tile.size());
            mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr);
        }
        query.reset(dtAllocNavMeshQuery());
        query->init(mesh.get(), nodes);
        filter.setIncludeFlags(0xffff);
    }
};

int OursOnce(Fixture& f, const std::pair<Vector3, Vector3>& p, engine::NavMeshPath& path) {
    engine::NavMesh::CalculatePath(p.first, p.second, engine::NavMesh::AllAreas, path);
    return static_cast<int>(path.corners.size());
}

// What our layer asks of Detour for one path: both ends onto the mesh, A*, then the corners.
int DirectOnce(Fixture& f, const std::pair<Vector3, Vector3>& p, std::vector<dtPolyRef>& polys,
               std::vector<float>& straight) {
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    f.query->findNearestPoly(&p.first.x, &f.reach.x, &f.filter, &startRef, start);
    f.query->findNearestPoly(&p.second.x, &f.reach.x, &f.filter, &endRef, end);
    if (!startRef || !endRef) return 0;
    int count = 0;
    f.query->findPath(startRef, endRef, start, end, &f.filter, polys.data(), &count,
                      static_cast<int>(polys.size()));
    int corners = 0;
    f.query->findStraightPath(start, end, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                              static_cast<int>(straight.size() / 3));
    return corners;
}

void BM_PathOurLayer(benchmark::State& state) {
    Fixture f;
    engine::NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OursOnce(f, f.pairs[i++ % f.pairs.size()], path));
    state.SetItemsProcessed(state.iterations());
}

void BM_PathDetourDirect(benchmark::State& state) {
    Fixture f;
    std::vector<dtPolyRef> polys(engine::NavMeshData::kMaxCorridor);
    std::vector<float> straight(engine::NavMeshData::kMaxCorners * 3);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectOnce(f, f.pairs[i++ % f.pairs.size()], polys, straight));
    state.SetItemsProcessed(state.iterations());
}

// Both sides over the same pairs in one run; "ratio" is our time over Detour's.
void BM_PathOurLayerOverDetour(benchmark::State& state) {
    Fixture f;
    engine::NavMeshPath path;
    std::vector<dtPolyRef> polys(engine::NavMeshData::kMaxCorridor);
    std::vector<float> straight(engine::NavMeshData::kMaxCorners * 3);
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, direct{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const auto& p : f.pairs) benchmark::DoNotOptimize(OursOnce(f, p, path));
        auto t1 = Clock::now();
        for (const auto& p : f.pairs) benchmark::DoNotOptimize(DirectOnce(f, p, polys, straight));
        auto t2 = Clock::now();
        ours += t1 - t0;
        direct += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations() * f.pairs.size());
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / n;
    state.counters["detour_us"] = std::chrono::duration<double, std::micro>(direct).count() / n;
    state.counters["ratio"] =
        static_cast<double>(ours.count()) / static_cast<double>(std::max<int64_t>(1, direct.count()));
}

/// 100 agents driving their paths across the floor, as a unit's stepper drives its agent: each
/// physics step it reads the desired velocity, moves and hands the position back; each frame
/// it hands the same position back again and its enemy reads the remaining distance (and
/// plans on to a new target on arrival). One iteration is one frame with one step.
void BM_AgentsDrive(benchmark::State& state) {
    Fixture f;
    constexpr float kStep = 1.0f / 50.0f;
    struct Unit {
        engine::NavMeshAgent* agent;
        Vector3 position;
        size_t target;
    };
    std::vector<Unit> units;
    for (size_t i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Unit");
        go->transform().SetPosition(f.pairs[i].first);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->updatePosition = false;
        agent->speed = 8.0f;
        agent->SetDestination(f.pairs[i].second);
        units.push_back({agent, agent->nextPosition(), i});
    }
    auto frame = [&] {
        for (Unit& u : units) {
            u.position += u.agent->desiredVelocity() * kStep;
            u.agent->SetNextPosition(u.position);
        }
        for (Unit& u : units) {
            u.agent->SetNextPosition(u.position);
            if (u.agent->remainingDistance() < 1.0f) {
                u.target = (u.target + 1) % f.pairs.size();
                u.agent->SetDestination(f.pairs[u.target].second);
            }
        }
    };
    for (int i = 0; i < 120; ++i) frame();  // every corridor and corner list at its size
    const long long before = bench::Allocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(units.size()));
}

void BM_Build400mFloor20Boxes(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    const engine::NavMeshBuildSources src = Mission();
    engine::NavMeshBuildSettings settings = Agent();
    settings.cellSize = state.range(0) > 0 ? static_cast<float>(state.range(0)) / 100.0f
                                           : engine::NavMeshBuildSettings::CellSizeFor(settings.agentRadius);
    settings.tileSize = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        engine::NavMeshBuildResult r = engine::BuildNavMesh(src, settings, "bench", threads);
        if (!r) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        polygons = r.data->polygonCount();
        tiles = r.data->tileCount();
    }
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
}

BENCHMARK(BM_PathOurLayer)->Name("Nav/PathQuery/OurLayer");
BENCHMARK(BM_PathDetourDirect)->Name("Nav/PathQuery/DetourDirect");
BENCHMARK(BM_PathOurLayerOverDetour)->Name("Nav/PathQuery/OurLayerOverDetour")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentsDrive)->Name("Nav/Agents/Drive")->Unit(benchmark::kMicrosecond);
// Arguments: the cell size in centimetres (the default 0.3 m, 0.5 m as the missions set it, and
// 0 for the size a scene's surface gives the agent, a third of its 2 m radius); the tile size
// in cells (0: built whole, as before tiles); the threads (0: the machine's count). The
// time is the wall clock's: the build runs on several threads.
BENCHMARK(BM_Build400mFloor20Boxes)
    ->Name("Nav/Build/400mFloor20Boxes")
    ->ArgNames({"cell_cm", "tile", "threads"})
    ->Args({30, 128, 0})
    ->Args({50, 128, 0})
    ->Args({0, 128, 0})
    ->Args({50, 0, 1})
    ->Args({50, 128, 1})
    ->Args({50, 64, 0})
    ->Args({50, 100, 0})
    ->Args({50, 160, 0})
    ->Args({50, 200, 0})
    ->Args({50, 256, 0})
    ->Args({50, 128, 4})
    ->Args({50, 100, 4})
    ->Args({50, 200, 4})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
