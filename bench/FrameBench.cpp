// Cost of one frame of the world with many behaviours, and of tearing down and destroying root
// objects among many ("per_root_ns": at most a constant per root, whatever their number).
// Transform/WorldRead: the world matrix, rotation and position of the leaves of 1,000 chains
// four deep, read with nothing moved (the kept values) and after each root moved.
// Render/Pass/<renderers>/<moving>: the headless render pass over that many mesh renderers
// (two levels deep, a fifth of them in view of one camera), of which the given number move
// every frame ("allocs_per_frame": 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include "bench/support/CountedFrames.h"

namespace {

class Ticking : public engine::Behaviour {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

class Idle : public engine::Behaviour {};

template <typename T>
void BM_Frame(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("B")->AddComponent<T>();
    world.RunFrame(1.0 / 60);  // starts
    for (auto _ : state) world.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}

/// A world of `n` root objects torn down whole.
void BM_Teardown(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    const int count = static_cast<int>(state.range(0));
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        for (int i = 0; i < count; ++i) engine::GameObject::Create("R")->AddComponent<Idle>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        world.reset();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["per_root_ns"] = seconds * 1e9 / static_cast<double>(state.iterations() * count);
}

/// One root destroyed and one made among `n` others.
void BM_DestroyOneRoot(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("R");
    engine::GameObject* mine = engine::GameObject::Create("Mine");
    for (auto _ : state) {
        engine::DestroyImmediate(mine);
        mine = engine::GameObject::Create("Mine");
    }
}

/// Reads of the leaves' world values; with `state.range(0)` set, each root moves first.
void BM_TransformWorldRead(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    const bool rootsMove = state.range(0) != 0;
    std::vector<engine::Transform*> roots, leaves;
    for (int i = 0; i < 1000; ++i) {
        engine::Transform* t = &engine::GameObject::Create("R")->transform();
        roots.push_back(t);
        for (int depth = 0; depth < 3; ++depth) {
            t = &engine::GameObject::Create("C", t)->transform();
            t->SetLocalPosition({0.5f, 0.25f, 1.0f});
            t->SetLocalRotation(engine::Euler(5.0f, 10.0f * static_cast<float>(depth), 0.0f));
        }
        leaves.push_back(t);
    }
    float step = 0.0f;
    for (auto _ : state) {
        step += 0.01f;
        if (rootsMove)
            for (engine::Transform* r : roots) r->SetLocalPosition({step, 0.0f, 0.0f});
        for (const engine::Transform* leaf : leaves) {
            benchmark::DoNotOptimize(leaf->localToWorldMatrix());
            benchmark::DoNotOptimize(leaf->rotation());
            benchmark::DoNotOptimize(leaf->position());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(leaves.size()));
}

BENCHMARK(BM_TransformWorldRead)->Name("Transform/WorldRead/Unchanged")->Arg(0);
BENCHMARK(BM_TransformWorldRead)->Name("Transform/WorldRead/RootsMoved")->Arg(1);
void BM_RenderPass(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::Mesh cube("Cube", engine::Bounds(engine::Vector3(0.0f), engine::Vector3(1.0f)));
    const int count = static_cast<int>(state.range(0)), moving = static_cast<int>(state.range(1));
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        // Every fifth in front of the camera, the others behind it.
        holder->transform().SetPosition(
            {static_cast<float>(i % 40) - 20.0f, 0.0f, i % 5 == 0 ? 30.0f : -30.0f});
        engine::GameObject* go = engine::GameObject::Create("Part", &holder->transform());
        go->AddComponent<engine::MeshFilter>()->sharedMesh = &cube;
        go->AddComponent<engine::MeshRenderer>();
        if (i < moving) movers.push_back(&holder->transform());
    }
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    world.RunFrames(2, bench::kFrameSeconds);
    float t = 0.0f;
    bench::RunCountedFrames(state, world, [&] {
        t += 0.01f;
        for (engine::Transform* m : movers)
            m->SetLocalRotation(engine::Quaternion(engine::Vector3(0.0f, t, 0.0f)));
    });
}

BENCHMARK(BM_Frame<Ticking>)->Name("Frame/OverridesOnFrame")->Arg(10000);
BENCHMARK(BM_Frame<Idle>)->Name("Frame/OverridesNothing")->Arg(10000);
BENCHMARK(BM_Teardown)
    ->Name("World/Teardown")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyOneRoot)->Name("World/DestroyAndMakeOneRoot")->Arg(1000)->Arg(10000)->Arg(30000);
BENCHMARK(BM_RenderPass)->Name("Render/Pass")->Args({2000, 0})->Args({2000, 200})->Args({2000, 2000});

}  // namespace
