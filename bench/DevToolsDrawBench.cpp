// A frame of the developer tools as the presenter draws them with Mesa's llvmpipe at
// 1280 x 720 under SDL's offscreen driver: the debug menu through Dear ImGui over 100 lit
// cubes, and a second camera read back from a 640 x 360 target of 4 samples (the frame
// capture's). Reported, nothing asserted.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenPresenter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/fx/devtools/DebugMenu.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_DevToolsDrawFrame(benchmark::State& state) {
    auto presenter = bench::OpenOffscreenPresenter(state);
    if (!presenter) return;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::Screen::SetResolution(1280, 720);
    auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::Material material("M");
    material.SetColor(engine::Color(0.8f, 0.4f, 0.2f));
    for (int i = 0; i < 100; ++i) {
        auto* go = engine::GameObject::Create("Cube");
        go->transform().SetPosition(
            {static_cast<float>(i % 10) * 3.0f - 15.0f, 0.0f, static_cast<float>(i / 10) * 3.0f});
        go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh.get();
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
    }
    engine::Camera* captured = nullptr;
    for (float x : {0.0f, 5.0f}) {
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->transform().SetPosition({x, 10, -25});
        captured = eye->AddComponent<engine::Camera>();
    }
    std::string error;
    auto capture = engine::RenderTexture::Create(640, 360, 24, 4, error);
    if (!capture) {
        state.SkipWithError(error.c_str());
        return;
    }
    capture->readBack = true;
    captured->targetTexture = capture.get();
    engine::GameObject::Create("Menu")->AddComponent<game::DebugMenu>();

    presenter->PumpEvents(world);
    auto frame = [&] {
        world.RunFrame(kFrame);
        presenter->DrawCameraTargets(world);
        presenter->Draw(world);
        presenter->Show();
    };
    for (int i = 0; i < 5; ++i) frame();  // warm: targets, programs and the font texture made
    const long long before = bench::Allocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DevToolsDrawFrame)
    ->Name("Frame/DebugMenuAndA4SampleCaptureDrawnByLlvmpipeAt1280x720")
    ->Unit(benchmark::kMillisecond);

}  // namespace
