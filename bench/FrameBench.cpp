// Cost of one frame of the world with many behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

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

BENCHMARK(BM_Frame<Ticking>)->Name("Frame/OverridesOnFrame")->Arg(10000);
BENCHMARK(BM_Frame<Idle>)->Name("Frame/OverridesNothing")->Arg(10000);

}  // namespace
