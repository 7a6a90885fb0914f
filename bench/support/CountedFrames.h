#pragma once

// Runs a benchmark's timed loop as frames of a world and reports the heap allocations they
// made, per frame ("allocs_per_frame"; the per-frame paths must read 0 in steady play).
// Include it instead of AllocationCounter.h, in the one source file of a bench program.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"

namespace bench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

/// One frame of `world` per iteration; `beforeFrame()` runs before each (outside nothing: its
/// allocations count too).
template <typename BeforeFrame>
void RunCountedFrames(benchmark::State& state, engine::World& world, BeforeFrame beforeFrame) {
    const long long before = Allocations();
    for (auto _ : state) {
        beforeFrame();
        world.RunFrame(kFrameSeconds);
    }
    const long long made = Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

inline void RunCountedFrames(benchmark::State& state, engine::World& world) {
    RunCountedFrames(state, world, [] {});
}

}  // namespace bench
