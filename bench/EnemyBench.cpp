// Per-frame cost of a wave on the move: 100 hover cars on a mission-sized navmesh, stepped by
// hand each physics step (physics included), with the heap allocations made per frame between
// waypoint switches (they must read 0) and per waypoint switch (the agent plans a new path).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/Health.h"
#include "game/enemies/HoverCar.h"
#include "game/enemies/Waypoint.h"

#include "bench/support/CountedFrames.h"

namespace {

using engine::Vector3;

constexpr int kCars = 100;

engine::GameObject* Box(const char* name, const char* layer, Vector3 position, Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->layer = engine::LayerMask::NameToLayer(layer);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

/// The test scene's ground and rock, and `kCars` cars spread over the ground, each following
/// the two waypoints given (with the agent of the hover-car templates).
struct Wave {
    explicit Wave(Vector3 first, Vector3 second, bool loop) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Layers::SetName(8, "Terrain");
        engine::Layers::SetName(11, "Obstacle");
        engine::Random::InitState(7);
        Box("Ground", "Terrain", Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
        Box("Rock", "Obstacle", Vector3(0, 5, 20), Vector3(40, 10, 10));
        engine::NavMeshBuildSettings settings;
        settings.agentRadius = 2.0f;
        settings.agentHeight = 3.0f;
        engine::NavMesh::BuildFromScene(engine::GameObject::Find("Ground")->scene(), settings);
        for (Vector3 p : {first, second}) {
            engine::GameObject* w = engine::GameObject::Create("Waypoint");
            w->transform().SetPosition(p);
            path.emplace_back(w->AddComponent<game::Waypoint>());
        }
        for (int i = 0; i < kCars; ++i) {
            engine::GameObject* go = engine::GameObject::Create("HoverCar");
            go->SetActive(false);
            go->transform().SetPosition(Vector3(-150.0f + 3.0f * static_cast<float>(i % 100), 0, 150));
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->speed = 8.0f;
            agent->acceleration = 8.0f;
            go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 1.5f, 5));
            go->AddComponent<game::Health>()->maxHealth = 20.0f;
            auto* car = go->AddComponent<game::HoverCar>();
            car->_loop = loop;
            go->SetActive(true);
            car->Initialize(nullptr, path);
            cars.push_back(car);
        }
        world.RunFrames(3);
        destinations.resize(cars.size());
        Switches();
    }
    ~Wave() { engine::Layers::ResetToDefaults(); }
    /// Cars whose destination changed since the last call.
    int Switches() {
        int n = 0;
        for (size_t i = 0; i < cars.size(); ++i) {
            const Vector3 d = cars[i]->navigationAgent()->destination();
            if (d != destinations[i]) ++n;
            destinations[i] = d;
        }
        return n;
    }
    engine::World world;
    std::vector<engine::Ref<game::Waypoint>> path;
    std::vector<game::HoverCar*> cars;
    std::vector<Vector3> destinations;
};

// Far waypoints: every car is on its way to the first one for the whole run.
void BM_HoverCarsMoving(benchmark::State& state) {
    Wave wave(Vector3(0, 0, -190), Vector3(0, 0, -150), false);
    bench::RunCountedFrames(state, wave.world);
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_HoverCarsMoving)->Name("HoverCars/100Moving")->Unit(benchmark::kMillisecond);

// A looping path over two near waypoints: the cars switch waypoints all the time.
void BM_HoverCarsSwitching(benchmark::State& state) {
    Wave wave(Vector3(-100, 0, 150), Vector3(100, 0, 150), true);
    long long made = 0;
    long long switches = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        wave.world.RunFrame(bench::kFrameSeconds);
        made += bench::Allocations() - before;
        switches += wave.Switches();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["switches"] = benchmark::Counter(static_cast<double>(switches));
    state.counters["allocs_per_switch"] =
        benchmark::Counter(switches ? static_cast<double>(made) / static_cast<double>(switches) : 0.0);
}
BENCHMARK(BM_HoverCarsSwitching)->Name("HoverCars/100Switching")->Unit(benchmark::kMillisecond);

}  // namespace
