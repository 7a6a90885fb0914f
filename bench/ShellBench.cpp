// Per-frame cost of the shell's foundations: aggregating contributions and running fades.
// Each benchmark also reports the heap allocations made per frame in steady play, counted by
// the replaced global operator new below; the per-frame paths must read 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "game/shell/foundation/AggregatorFloat.h"
#include "game/shell/foundation/FadeInOut.h"

#include "bench/support/CountedFrames.h"

namespace {


/// Fires a short shot contribution every frame, as a gun does, so contributions keep ending
/// and returning to the aggregator's pool.
class ShotFeeder : public engine::Behaviour {
public:
    game::AggregatorFloat* aggregator = nullptr;
    // 0.51 s, away from a whole number of frames, so that float rounding of long runs never
    // keeps one more shot alive than the warm-up saw (which would add one pooled instance).
    game::AggregatorItemFloat shot{0.0f, 1.0f, 0.51f};
    void OnFrame() override { aggregator->AddItem(shot); }
};

void BM_Aggregate100(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto* aggregator = engine::GameObject::Create("GunnerCamera")->AddComponent<game::AggregatorFloat>();
    aggregator->_aggregationType = game::AggregatorFloat::AggregationType::Addition;
    std::vector<game::AggregatorItemFloat> items;
    items.reserve(100);
    for (int i = 0; i < 100; ++i) items.emplace_back(0.0f, 1.0f + static_cast<float>(i), 0.0f);
    for (const auto& item : items) aggregator->AddItem(item);
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 100);
    benchmark::DoNotOptimize(aggregator->resultValue());
}
BENCHMARK(BM_Aggregate100)->Name("Aggregator/100UntimedContributions");

void BM_AggregateShots(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject* camera = engine::GameObject::Create("GunnerCamera");
    camera->SetActive(false);
    auto* aggregator = camera->AddComponent<game::AggregatorFloat>();
    aggregator->_capacity = 64;
    aggregator->_aggregationType = game::AggregatorFloat::AggregationType::Addition;
    camera->SetActive(true);
    auto* feeder = engine::GameObject::Create("Gun")->AddComponent<ShotFeeder>();
    feeder->aggregator = aggregator;
    world.RunFrames(60);  // the pool fills once: 31 shots run at a time
    bench::RunCountedFrames(state, world);
    benchmark::DoNotOptimize(aggregator->resultValue());
}
BENCHMARK(BM_AggregateShots)->Name("Aggregator/ShotEveryFramePooled");

void BM_Fades1000(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    std::vector<game::FadeInOut*> fades;
    for (int i = 0; i < 1000; ++i) {
        auto* fade = engine::GameObject::Create("Panel")->AddComponent<game::FadeInOut>();
        fade->duration = 1e9f;  // keeps running for as long as the benchmark does
        fade->canvasGroup();
        fades.push_back(fade);
    }
    for (auto* fade : fades) fade->FadeIn();
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Fades1000)->Name("Fade/1000Running");

}  // namespace
