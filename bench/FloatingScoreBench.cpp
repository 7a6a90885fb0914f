// Per-frame cost of the floating score list while awards keep coming faster than rows free:
// a stackable award every frame (merged into its running row or its waiting entry) and other
// kinds queued several at a time, so the queue is never empty, rows are released every half
// second of game time, restacked, counted up and slid into place. The heap allocations per
// frame in steady play must read 0.
#include <benchmark/benchmark.h>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"

#include "bench/support/CountedFrames.h"
#include "bench/support/ScoreListRig.h"

namespace {

void BM_QueuedScoreList(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    bench::ScoreListRig scores;
    for (int i = 0; i < 1200; ++i) {
        scores.Feed();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, [&] { scores.Feed(); });
    state.counters["queued"] = benchmark::Counter(static_cast<double>(scores.list->queue().size()));
}
BENCHMARK(BM_QueuedScoreList)->Name("FloatingScore/QueuedListEachFrame");

}  // namespace
