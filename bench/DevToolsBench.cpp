// The developer tools' per-frame and per-message paths: the console's log handler over a full
// ring, the frame-time graph, the frame-rate text and the debug menu's GUI pass. Each reports
// heap allocations per message or per frame; warm, they must read 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/fx/devtools/DebugMenu.h"
#include "game/fx/devtools/FPSDisplay.h"
#include "game/fx/devtools/InGameFrameTimer.h"
#include "game/fx/devtools/VirtualConsole.h"

#include "bench/support/CountedFrames.h"

namespace {

// Called straight after the World is created and before any template is loaded or object made,
// because loading a template relies on the registered types.
void Prepare(engine::World& world) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
}

void BM_ConsoleHandler(benchmark::State& state) {
    engine::World world;
    Prepare(world);
    engine::Content& content = engine::Content::Of(world);
    content.SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
    auto loaded = content.LoadTemplate("VirtualConsole");
    if (!loaded.ok()) {
        state.SkipWithError(loaded.error().ToString().c_str());
        return;
    }
    auto* console = engine::Instantiate(loaded.value())->GetComponent<game::VirtualConsole>();
    console->Toggle();
    world.RunFrame(bench::kFrameSeconds);
    std::vector<std::string> messages;
    // The texts are built beforehand so that their own allocations stay out of the count. Numbers
    // from 1000 to 1999 keep four digits, which makes all the messages equally long.
    for (int i = 0; i < 1000; ++i) messages.push_back("Applying setting " + std::to_string(1000 + i));
    const engine::LogKind kinds[] = {engine::LogKind::Log, engine::LogKind::Warning, engine::LogKind::Error};
    // The ring full and every row's text laid out once.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < messages.size(); ++i) console->OnLogMessage(messages[i], {}, kinds[i % 3]);
    // By now 2000 messages have gone through the handler, so storage that grows on first use is
    // not counted.
    const long long before = bench::Allocations();
    for (auto _ : state)
        for (size_t i = 0; i < messages.size(); ++i) console->OnLogMessage(messages[i], {}, kinds[i % 3]);
    // The difference is fixed before the counter entry is created, since adding that entry may
    // itself allocate.
    const long long made = bench::Allocations() - before;
    // Each iteration sends 1000 messages, hence the factor, which must match the size of the list.
    // Five allocations over 10 iterations would read as 0.0005.
    state.counters["allocs_per_message"] =
        benchmark::Counter(static_cast<double>(made) / (static_cast<double>(state.iterations()) * 1000.0));
    benchmark::DoNotOptimize(console->infoCount());
}
BENCHMARK(BM_ConsoleHandler)->Name("DevTools/ConsoleHandler1000");

void BM_FrameTimer(benchmark::State& state) {
    engine::World world;
    Prepare(world);
    auto* timer = engine::GameObject::Create("Camera")->AddComponent<game::InGameFrameTimer>();
    for (int i = 0; i < 400; ++i) world.RunFrame(bench::kFrameSeconds);  // the graph full
    bench::RunCountedFrames(state, world);
    benchmark::DoNotOptimize(timer->lines().size());
}
BENCHMARK(BM_FrameTimer)->Name("DevTools/FrameTimer");

void BM_FpsText(benchmark::State& state) {
    engine::World world;
    Prepare(world);
    engine::GameObject* o = engine::GameObject::Create("FPS");
    // The label goes on the same object before the display that writes to it.
    auto* text = o->AddComponent<engine::TextLabel>();
    o->AddComponent<game::FPSDisplay>()->updateInterval = 0.0f;  // a new text every frame
    for (int i = 0; i < 60; ++i) world.RunFrame(bench::kFrameSeconds);
    bench::RunCountedFrames(state, world);
    // Reading the text's size at the end keeps the result in use.
    benchmark::DoNotOptimize(text->text.size());
}
BENCHMARK(BM_FpsText)->Name("DevTools/FpsText");

void BM_DebugMenu(benchmark::State& state) {
    engine::World world;
    Prepare(world);
    // The menu is a lone component without a scene or template, and no input is sent to it. The
    // result is therefore the cost of an untouched menu, measured after 60 frames of warm-up.
    engine::GameObject::Create("Menu")->AddComponent<game::DebugMenu>();
    for (int i = 0; i < 60; ++i) world.RunFrame(bench::kFrameSeconds);
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_DebugMenu)->Name("DevTools/DebugMenuPass");

}  // namespace
