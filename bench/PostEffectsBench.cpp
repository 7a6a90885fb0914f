// The post-effect stack's recorded frame at 1280 x 720 on the `High` option: a gunner camera
// with bloom, the menu's two-iteration blur and colour drift, and the cut scene's bars over it. The heap
// allocations per frame once warm ("allocs_per_frame") must read 0. Nothing here asserts a time.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/CountedFrames.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "game/fx/BlackBars.h"
#include "game/fx/Uber.h"
#include "game/shell/Options.h"

namespace {

void BM_PostEffectsFrame(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    // The option is a preference: keep it out of the player's data folder.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "gunward-post-bench";
    engine::Paths::SetPersistentDataPath(data);
    engine::World world;
    engine::Screen::SetResolution(1280, 720);
    game::Options::SetPostProcessing(game::PostProcessing::High);
    engine::Shader uberShader("Hidden/Uber", {"uber"});
    engine::Shader bloomShader("Hidden/Bloom", {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    engine::Shader blurShader("Hidden/Blur", {"0", "1", "2", "3", "4", "5", "6"});

    engine::GameObject* go = engine::GameObject::Create("GunnerCamera");
    go->SetActive(false);
    go->AddComponent<engine::Camera>();
    auto* uber = go->AddComponent<game::Uber>();
    uber->_uberShader = &uberShader;
    uber->_bloomShader = &bloomShader;
    uber->_blurShader = &blurShader;
    uber->SetBloomEnabled(true);
    uber->interpolation = 1.0f;
    uber->iterations = 2;
    uber->colorDrift = 0.3f;
    auto* bars = go->AddComponent<game::BlackBars>();
    bars->_animation._animationCurveInstance._end = 0.3f;
    go->SetActive(true);
    bars->ShowAnimated();
    world.RunFrames(10, bench::kFrameSeconds);  // warm: the pool and the command lists grown

    bench::RunCountedFrames(state, world);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_PostEffectsFrame);

}  // namespace
