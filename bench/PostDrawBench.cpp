// A frame with the camera post effects drawn by Mesa's llvmpipe at 1280 x 720 under SDL's
// offscreen driver, per post-processing option: 200 lit cubes before a camera whose `Uber`
// has bloom on (it runs at High only) and the vignette. Run from the source folder, where the
// shader programs are read (assets/shaders). Reported, nothing asserted.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenPresenter.h"
#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "game/fx/Uber.h"
#include "game/shell/Options.h"

namespace {

// Passed to each RunFrame call, so the world advances by the same 1/60 s per iteration however
// long the software drawing takes.
constexpr double kFrame = 1.0 / 60.0;

void BM_PostDrawFrame(benchmark::State& state) {
    // One shader file stands for the whole folder. SkipWithError only marks the run, so the return
    // is needed to leave before a presenter or world is made.
    if (!std::filesystem::exists(engine::Paths::assetsRoot() / "shaders" / "uber.frag")) {
        state.SkipWithError("run from the source folder: assets/shaders is not here");
        return;
    }
    // Made before the world, so it is destroyed after it; a null result ends the run here.
    auto presenter = bench::OpenOffscreenPresenter(state);
    if (!presenter) return;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    // Must come before SetPostProcessing, since the option is a preference and would otherwise go
    // to the player's data folder.
    engine::Paths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "gunward-postdraw-bench");
    // The Arg values 0, 1 and 2 are cast unchecked, so they must keep matching the enum's values.
    const auto option = static_cast<game::PostProcessing>(state.range(0));
    game::Options::SetPostProcessing(option);

    engine::World world;
    engine::Screen::SetResolution(1280, 720);
    engine::Shader uberShader("Hidden/Uber", {"uber"});
    uberShader.keywords = {"_CHROMATIC_ABERRATION", "_VIGNETTE", "_COLOR_GRADING"};
    engine::Shader bloomShader("Hidden/Bloom",
                               {"bloom_prefilter", "bloom_prefilter_antiflicker", "bloom_downsample_first",
                                "bloom_downsample_first_antiflicker", "bloom_downsample", "bloom_upsample",
                                "bloom_upsample_hq", "bloom_combine", "bloom_combine_hq"});
    engine::Shader blurShader("Hidden/Blur", {"blur_copy", "blur_small_h", "blur_small_v", "blur_medium_h",
                                              "blur_medium_v", "blur_big_h", "blur_big_v"});
    blurShader.keywords = {"GAMMA_CORRECTION"};

    auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    // Owns the materials while renderers hold raw pointers; unique_ptr keeps those addresses valid
    // when the vector grows.
    std::vector<std::unique_ptr<engine::Material>> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(std::make_unique<engine::Material>("M"));
        materials.back()->SetColor(engine::Color(0.2f * i, 0.6f, 1.0f - 0.2f * i));
        // One in four glows, so the bloom has something to spread.
        if (i == 0) materials.back()->SetColor("_EmissionColor", engine::Color(2.0f, 1.6f, 0.8f, 1.0f));
    }
    // A grid of 20 columns by 10 rows, 3 units apart. Cube 45 has column 5 and row 2 (integer
    // division), so it stands at x = -15, z = 6.
    for (int i = 0; i < 200; ++i) {
        auto* go = engine::GameObject::Create("Cube");
        go->transform().SetPosition(
            {static_cast<float>(i % 20) * 3.0f - 30.0f, 0.0f, static_cast<float>(i / 20) * 3.0f});
        go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh.get();
        // Since 20 is a multiple of 4, a column has a single material: the glowing one covers
        // columns 0, 4, 8, 12 and 16, 50 cubes in total.
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            materials[static_cast<size_t>(i % 4)].get());
    }
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    // Kept inactive while it is assembled, so that Uber has its shaders and settings before the
    // camera object goes live.
    eye->SetActive(false);
    eye->transform().SetPosition({0, 15, -30});
    eye->transform().SetRotation(engine::Euler(25, 0, 0));
    eye->AddComponent<engine::Camera>();
    auto* uber = eye->AddComponent<game::Uber>();
    uber->_uberShader = &uberShader;
    uber->_bloomShader = &bloomShader;
    uber->_blurShader = &blurShader;
    uber->SetBloomEnabled(true);
    uber->interpolation = 0.0f;  // the menu is closed
    eye->SetActive(true);

    presenter->PumpEvents(world);
    for (int i = 0; i < 5; ++i) {  // warm: targets and programs made
        world.RunFrame(kFrame);
        presenter->Draw(world);
        presenter->Show();
    }
    // Read after the warm-up, so first-use allocations stay out of the count.
    const long long before = bench::Allocations();
    for (auto _ : state) {
        world.RunFrame(kFrame);
        presenter->Draw(world);
        presenter->Show();
    }
    // A plain counter is reported as given, so the division is done here; casting first keeps
    // fractions, as 3 allocations over 2 frames read 1.5.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PostDrawFrame)
    ->Name("Frame/PostEffectsDrawnByLlvmpipeAt1280x720/option")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
