// The sky effects' and sprites' per-frame paths, with the heap allocations per frame counted
// (0 once warm): 50 auroras cycling their gradients on renderers a camera sees, and the quads
// of 200 sprite renderers over two pictures built for the presenter's see-through pass.
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/CountedFrames.h"
#include "engine/core/Engine.h"
#include "engine/present/EffectList.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/Content.h"
#include "game/fx/Aurora.h"

namespace {

void BM_Auroras(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    std::unique_ptr<engine::Mesh> cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::Material material("Aurora");
    material.transparent = true;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The colour runs from green to violet, while alpha is 0.2 at both ends and 0.5 half-way.
    const engine::Gradient gradient(
        {{engine::Color(0.3f, 1, 0.6f, 1), 0.0f}, {engine::Color(0.7f, 0.4f, 1, 1), 1.0f}},
        {{0.2f, 0.0f}, {0.5f, 0.5f}, {0.2f, 1.0f}});
    for (int i = 0; i < 50; ++i) {
        auto* go = engine::GameObject::Create("Aurora");
        // Off while it is put together: the aurora wakes only once its mesh, renderer, gradient
        // and duration are set.
        go->SetActive(false);
        // Ten columns from x = -20 to 16, 40 units from the camera at the origin. i % 10 repeats,
        // so five auroras share each spot: i = 3, 13, 23, 33 and 43 are all at x = -8.
        go->transform().SetPosition({static_cast<float>(i % 10) * 4.0f - 20.0f, 5.0f, 40.0f});
        go->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
        auto* aurora = go->AddComponent<game::Aurora>();
        aurora->_gradient = gradient;
        aurora->_duration = 8.0f;
        go->SetActive(true);
    }
    world.RunFrames(3, bench::kFrameSeconds);  // own materials made, visibility settled
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_Auroras)->Name("SkyEffects/50AurorasCycling");

// No frames run in the timed loop. Only the building of the quad list is measured, so allocations
// are counted here by hand and not by RunCountedFrames.
void BM_SpriteQuads(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    // Set before the first build, which loads the two pictures from under this folder.
    engine::Content::Of(world).SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
    auto* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition({0, 0, -30});
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    for (int i = 0; i < 200; ++i) {
        auto* go = engine::GameObject::Create("Sprite");
        // x runs from -10 to 9 and y from -5 to 4, in a plane 30 units from the eye; i = 45 lands
        // at (-5, -3, 0).
        go->transform().SetPosition(
            {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 0.0f});
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        // The pictures alternate, so neighbours in creation order never share one and each is used
        // by 100 sprites.
        sprite->sprite = i % 2 ? "ui/disc" : "ui/star";
    }
    world.RunFrame(bench::kFrameSeconds);
    engine::EffectList list;
    const engine::Transform& c = camera->transform();
    auto build = [&] {
        list.Clear();
        list.AddSprites(*camera, c.position(), c.forward());
    };
    build();  // warm: the pictures load and the list takes its room
    const long long before = bench::Allocations();
    for (auto _ : state) {
        build();
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    // Shows that quads were really built: 0 here would mean the loop had timed an empty list.
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_SpriteQuads)->Name("Effects/200SpriteQuadsOverTwoPictures");

}  // namespace
