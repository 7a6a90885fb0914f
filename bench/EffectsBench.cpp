// The presenter's effect paths: the vertices of particle quads and of trail ribbons built
// alone, and a battlefield drawn whole by Mesa's llvmpipe at 1280 x 720 (100 hover-car-sized
// meshes, 20 towers and their particles and tracers, a textured ground under the sun's shadow
// map and the sky), each with the heap allocations per frame counted (0 once warm).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/present/EffectList.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenPresenter.h"

namespace {

// Measures two stages of putting effects on screen: turning particles and ribbons into vertices,
// and drawing whole frames. Battlefield's constructor makes a scene and steps it for a second, so
// its effects are in full flow before a benchmark looks at them; the ribbon benchmark uses fixed
// points instead. Motion is driven by a frame counter rather than a clock, so a given step number
// gives the same positions on every run. The benchmarks warm up, read the allocation counter,
// loop, then hand that earlier reading to CountAllocations, which keeps set-up work out of the
// average.
constexpr double kFrame = 1.0 / 60.0;

struct Battlefield {
    engine::World world;
    // Meshes and materials are held through unique_ptr because scene objects keep raw pointers to
    // them: the vector may reallocate as it grows, but the pointers handed out by NewMesh and
    // NewMaterial stay valid.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    std::vector<std::unique_ptr<engine::Material>> materials;
    // The ground material stores this member's address, so it has to stay in place for as long as
    // that material is drawn.
    engine::Texture2D groundTexture;
    engine::Camera* camera = nullptr;
    std::vector<engine::GameObject*> cars;
    std::vector<engine::GameObject*> tracers;
    int frame = 0;

    engine::Material* NewMaterial(engine::Color c) {
        materials.push_back(std::make_unique<engine::Material>("M"));
        materials.back()->SetColor(c);
        return materials.back().get();
    }
    engine::Mesh* NewMesh(engine::PrimitiveType type) {
        meshes.push_back(engine::Mesh::CreatePrimitive(type));
        return meshes.back().get();
    }
    engine::GameObject* Thing(engine::Mesh* mesh, engine::Material* m, engine::Vector3 at,
                              engine::Vector3 scale) {
        auto* go = engine::GameObject::Create("Thing");
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(scale);
        go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }

    Battlefield() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::RenderSettings::SetSky(engine::SkyType::Planet);
        auto* eye = engine::GameObject::Create("Camera");
        eye->transform().SetPosition({0, 30, -120});
        eye->transform().SetRotation(engine::Euler(25, 0, 0));
        camera = eye->AddComponent<engine::Camera>();
        auto* sun = engine::GameObject::Create("Sun");
        sun->transform().SetRotation(engine::Euler(50, -30, 0));
        sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;

        groundTexture.width = groundTexture.height = 256;
        groundTexture.pixels.resize(256 * 256 * 4);
        // Fills the texels with repeatable noise and no random state: the cast keeps the low byte
        // of the shifted product, so byte 0 is 0, byte 1 is 158 and byte 2 is 60.
        for (size_t i = 0; i < groundTexture.pixels.size(); ++i)
            groundTexture.pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
        engine::Material* ground = NewMaterial(engine::Color::white);
        ground->mainTexture = &groundTexture;
        engine::Mesh* cube = NewMesh(engine::PrimitiveType::Cube);
        engine::Mesh* cylinder = NewMesh(engine::PrimitiveType::Cylinder);
        Thing(cube, ground, {0, -0.5f, 0}, {400, 1, 400});

        engine::Material* hull = NewMaterial({0.8f, 0.2f, 0.2f, 1.0f});
        // Ten columns 8 apart and ten rows 10 apart: car 37 is in column 7, row 3, at x = 7 * 8 -
        // 40 = 16 and z = 30. Step relies on this order to find a car's row again.
        for (int i = 0; i < 100; ++i)
            cars.push_back(
                Thing(cube, hull,
                      {static_cast<float>(i % 10) * 8.0f - 40.0f, 1.0f, static_cast<float>(i / 10) * 10.0f},
                      {2.0f, 1.2f, 4.0f}));

        engine::Material* steel = NewMaterial({0.5f, 0.55f, 0.6f, 1.0f});
        engine::Material* flash = NewMaterial({1.0f, 0.8f, 0.4f, 1.0f});
        // One additive material serves both the particles and the trails of the towers, so a
        // change here alters both effects.
        flash->transparent = true;
        flash->blend = engine::BlendMode::Additive;
        // Two rows of ten towers: tower 13 stands at x = 3 * 10 - 45 = -15 in the row at z = -45.
        for (int i = 0; i < 20; ++i) {
            const engine::Vector3 at{static_cast<float>(i % 10) * 10.0f - 45.0f, 2.0f,
                                     i < 10 ? -30.0f : -45.0f};
            Thing(cylinder, steel, at, {3, 2, 3});
            Thing(cube, steel, at + engine::Vector3(0, 2.5f, 1.5f), {0.6f, 0.6f, 4});
            auto* fx = engine::GameObject::Create("Flash");
            fx->transform().SetPosition(at + engine::Vector3(0, 2.5f, 4));
            auto* ps = fx->AddComponent<engine::ParticleSystem>();
            ps->main.startLifetime = 0.5f;
            ps->main.startSize = 1.5f;
            // At 40 particles a second living 0.5 s, about 20 are alive per system, or some 400
            // over the 20 towers. Changing the rate or the lifetime changes the vertex count that
            // is measured.
            ps->emission.rateOverTime = 40.0f;
            ps->sizeOverLifetime.enabled = true;
            ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
            ps->colorOverLifetime.enabled = true;
            // The colour runs from white to red while alpha falls from 1 to 0, so a particle fades
            // out over its life instead of vanishing at full strength.
            ps->colorOverLifetime.color.SetKeys({{engine::Color::white, 0}, {engine::Color::red, 1}},
                                                {{1, 0}, {0, 1}});
            ps->material = flash;
            auto* shell = engine::GameObject::Create("Tracer");
            shell->transform().SetPosition(at);
            auto* trail = shell->AddComponent<engine::TrailRenderer>();
            // Step moves a tracer 60 units a second, so 0.3 s of trail is about 18 units long.
            trail->time = 0.3f;
            trail->startWidth = 0.3f;
            trail->endWidth = 0.05f;
            trail->SetSharedMaterial(flash);
            tracers.push_back(shell);
        }
        // One second of frames outlasts both the 0.5 s particle life and the 0.3 s trail, so
        // neither is still filling up when measurement starts.
        for (int i = 0; i < 60; ++i) Step();
    }

    /// One frame of motion: the cars creep on and the tracers fly out and back.
    void Step() {
        ++frame;
        const float t = static_cast<float>(frame) * static_cast<float>(kFrame);
        for (size_t i = 0; i < cars.size(); ++i) {
            engine::Vector3 p = cars[i]->transform().position();
            // The position is worked out afresh from the row, so no error builds up. A car
            // advances up to 10 units, the gap between rows, then jumps back: at t = 4, car 37 is
            // at 30 + (12 mod 10) = 32.
            p.z = static_cast<float>(i / 10) * 10.0f + std::fmod(t * 3.0f, 10.0f);
            cars[i]->transform().SetPosition(p);
        }
        for (size_t i = 0; i < tracers.size(); ++i) {
            engine::Vector3 p = tracers[i]->transform().position();
            // The 7-unit offset staggers the tracers, and each wraps after 80 units. At t = 1,
            // tracer 5 has gone (60 + 35) mod 80 = 15 units and is at z = -15.
            p.z = -30.0f + std::fmod(t * 60.0f + static_cast<float>(i) * 7.0f, 80.0f);
            tracers[i]->transform().SetPosition(p);
        }
        // Runs after the moves, so the trails and particles update from this frame's positions.
        world.RunFrame(kFrame);
    }
};

// Call it after the loop, when the iteration count is final. The result is a mean, so one stray
// allocation in 1,000 frames shows as 0.001 rather than 0.
void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

// Builds the list once to warm it, then once per iteration, counting the allocations.
template <typename Build>
void BuildRepeatedly(benchmark::State& state, const engine::EffectList& list, Build build) {
    build();
    const long long before = bench::Allocations();
    for (auto _ : state) {
        build();
        benchmark::DoNotOptimize(list.vertices().data());
    }
    CountAllocations(state, before);
    // This is the size of the last build, not a sum over iterations, as the list is cleared before
    // each build.
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}

void BM_ParticleVertices(benchmark::State& state) {
    Battlefield field;
    engine::EffectList list;
    const engine::Transform& c = field.camera->transform();
    auto build = [&] {
        list.Clear();
        // The world is not stepped between builds, so every iteration turns the same particles
        // into vertices. Entries may be null, hence the check before use.
        for (const engine::ParticleSystem* p : engine::ParticleSystem::Active(field.world))
            if (p) list.AddParticles(*p, c.position(), c.forward(), c.right(), c.up());
    };
    BuildRepeatedly(state, list, build);
}
BENCHMARK(BM_ParticleVertices)->Name("Effects/ParticleQuadsOf20Systems");

void BM_RibbonVertices(benchmark::State& state) {
    // 100 ribbons of 40 points, as long trails would be.
    std::vector<engine::Vector3> points;
    // The sine bends the line sideways as it climbs, so successive segments point in different
    // directions.
    for (int i = 0; i < 40; ++i)
        points.emplace_back(std::sin(static_cast<float>(i) * 0.3f), static_cast<float>(i) * 0.1f,
                            static_cast<float>(i));
    engine::EffectList list;
    const engine::Vector3 eye{0, 5, -20}, forward{0, 0, 1};
    auto build = [&] {
        list.Clear();
        // The same 40 points are added 100 times, which makes 4,000 points a build without the
        // cost of preparing separate ribbons.
        for (int r = 0; r < 100; ++r)
            list.AddRibbon(points.data(), points.size(), 0.5f, 0.05f, engine::Color::white,
                           engine::Color(1, 1, 1, 0), nullptr, eye, forward);
    };
    BuildRepeatedly(state, list, build);
}
BENCHMARK(BM_RibbonVertices)->Name("Effects/100RibbonsOf40Points");

void BM_DrawBattlefield(benchmark::State& state) {
    auto presenter = bench::OpenOffscreenPresenter(state);
    if (!presenter) return;
    Battlefield field;
    presenter->PumpEvents(field.world);
    // Whole frames are run here, drawing included, so that what is set up on first use falls
    // before the count.
    for (int i = 0; i < 5; ++i) {
        field.Step();
        presenter->Draw(field.world);
        presenter->Show();
    }
    const long long before = bench::Allocations();
    // Kept apart from the total to show where allocations come from: 400 in all over 200 frames
    // with none here reads as 2 and 0, which points at Step or Show.
    long long drawing = 0;  // of them, made by the presenter's drawing
    for (auto _ : state) {
        // Stepping the world is inside the timed loop, so the reported time covers simulation,
        // drawing and showing together.
        field.Step();
        const long long start = bench::Allocations();
        presenter->Draw(field.world);
        drawing += bench::Allocations() - start;
        presenter->Show();
    }
    CountAllocations(state, before);
    state.counters["draw_allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(drawing) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawBattlefield)
    ->Name("Frame/100CarsAnd20TowersWithEffectsShadowsAndSkyByLlvmpipeAt1280x720")
    ->Unit(benchmark::kMillisecond);

}  // namespace
