// Per-frame cost of the controls page's rebinding: the input mapper listening to a pad whose
// sticks move every frame (nothing new past half-way, so it keeps listening). The heap
// allocations per frame must read 0.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"

#include "bench/support/CountedFrames.h"

namespace {

void BM_MapperListening(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto& input = engine::InputSystem::Of(world);
    engine::InputMapping::Of(world);
    input.Push(engine::InputEvent::ControllerConnect(0, "Pad"));
    input.Push(engine::InputEvent::ControllerAxis(0, "rightx", 0.9f));  // held from the start
    world.RunFrame(bench::kFrameSeconds);
    engine::InputMapper mapper;
    mapper.options.timeout = 0.0f;  // listens for as long as the benchmark runs
    engine::InputMapper::Context context;
    context.actionName = "Toggle Zoom";
    context.category = "Gunner Camera";
    context.actionRange = engine::AxisRange::Positive;
    if (!mapper.Start(context)) state.SkipWithError("no Toggle Zoom in the shipped Gunner Camera pad map");
    int frame = 0;
    auto moveSticks = [&] {
        ++frame;
        // Below half-way: read every frame, never taken.
        input.Push(engine::InputEvent::ControllerAxis(0, "leftx", static_cast<float>(frame % 40) / 100.0f));
        input.Push(engine::InputEvent::ControllerAxis(0, "rightx", 0.9f));
    };
    for (int i = 0; i < 4; ++i) {
        moveSticks();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, moveSticks);
    if (!mapper.isListening()) state.SkipWithError("the mapper stopped listening");
}
BENCHMARK(BM_MapperListening)->Name("Rebind/MapperListeningToAPad");

}  // namespace
