// The presenter's per-frame paths: building a camera's draw list from the render state, with
// the heap allocations per frame counted (0 once warm), and a whole frame drawn by Mesa's
// llvmpipe at 1280 x 720 under SDL's offscreen driver (reported, nothing asserted).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/present/DrawList.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenPresenter.h"

namespace {

// A fixed step, so the simulated time per frame does not depend on how slow the drawing is.
constexpr double kFrame = 1.0 / 60.0;

/// 2,000 renderers over 20 meshes and 20 materials, spread in front of one camera; every
/// fourth has a property block.
struct Field {
    // Declared first, so it exists before the constructor body creates objects through calls that
    // name no world.
    engine::World world;
    // Owns the meshes, as the next vector owns the materials; renderers get raw pointers, which
    // stay valid when the vectors grow because the objects are on the heap.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    std::vector<std::unique_ptr<engine::Material>> materials;
    engine::Camera* camera = nullptr;

    Field() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Sphere,
                                                engine::PrimitiveType::Cylinder,
                                                engine::PrimitiveType::Capsule, engine::PrimitiveType::Cone};
        // Five shapes over 20 passes give four separate Mesh objects per shape, so equal geometry
        // still counts as different meshes.
        for (int i = 0; i < 20; ++i) {
            meshes.push_back(engine::Mesh::CreatePrimitive(shapes[i % 5]));
            materials.push_back(std::make_unique<engine::Material>("M"));
            materials.back()->SetColor(engine::Color(0.05f * i, 0.5f, 1.0f - 0.05f * i));
        }
        auto* eye = engine::GameObject::Create("Camera");
        eye->transform().SetPosition({0, 20, -60});
        eye->transform().SetRotation(engine::Euler(15, 0, 0));
        camera = eye->AddComponent<engine::Camera>();
        engine::MaterialPropertyBlock block;
        block.SetColor("_Color", engine::Color::red);
        // A grid of 50 columns by 40 rows, 2 units apart: renderer 123 has column 23 and row 2, so
        // it stands at x = -4, z = 4.
        for (int i = 0; i < 2000; ++i) {
            auto* go = engine::GameObject::Create("Thing");
            go->transform().SetPosition(
                {static_cast<float>(i % 50) * 2.0f - 50.0f, 0.0f, static_cast<float>(i / 50) * 2.0f});
            // 7 and 3 share no factor with 20, so both indices visit all 20 entries, but they
            // repeat together: there are 20 mesh and material pairs with 100 renderers each, not
            // 400 pairs. Renderer 1 gets mesh 7 and material 3, as does renderer 21.
            go->AddComponent<engine::MeshFilter>()->sharedMesh =
                meshes[static_cast<size_t>(i * 7 % 20)].get();
            auto* r = go->AddComponent<engine::MeshRenderer>();
            r->SetSharedMaterial(materials[static_cast<size_t>(i * 3 % 20)].get());
            // 500 renderers get the block. As 4 divides 20, they fill 5 of the 20 pairs completely
            // and leave the other 15 without one.
            if (i % 4 == 0) r->SetPropertyBlock(block);
        }
        world.RunFrames(2, kFrame);
    }
};

// Times the list building alone: the world does not advance inside the loop, so the input is the
// same in each iteration.
void BM_BuildDrawList(benchmark::State& state) {
    Field field;
    // Reused by every build, so the room taken by the warm build is there for the timed ones.
    engine::DrawList list;
    const engine::RenderSystem& system = engine::RenderSystem::Of(field.world);
    list.Build(system, *field.camera);  // warm: the list takes its room once
    const long long before = bench::Allocations();
    for (auto _ : state) {
        list.Build(system, *field.camera);
        // Keeps the compiler from dropping a build whose result is otherwise unread inside the
        // loop.
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    // Sizes left by the last build; they show how far the renderers were grouped.
    state.counters["items"] = static_cast<double>(list.items().size());
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_BuildDrawList)->Name("DrawList/2000RenderersOver20MeshesAnd20Materials");

void BM_DrawFrame(benchmark::State& state) {
    // Opened before the field, so a null result returns without building 2,000 objects.
    auto presenter = bench::OpenOffscreenPresenter(state);
    if (!presenter) return;
    Field field;
    presenter->PumpEvents(field.world);
    // Warm-up with the same three calls as the timed loop, so first-use work is neither timed nor
    // counted.
    for (int i = 0; i < 3; ++i) {
        field.world.RunFrame(kFrame);
        presenter->Draw(field.world);
        presenter->Show();
    }
    const long long before = bench::Allocations();
    for (auto _ : state) {
        field.world.RunFrame(kFrame);
        presenter->Draw(field.world);
        presenter->Show();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawFrame)->Name("Frame/2000RenderersDrawnByLlvmpipeAt1280x720")->Unit(benchmark::kMillisecond);

}  // namespace
