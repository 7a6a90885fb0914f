// Per-frame cost of the props' effects: a plexus over 200 particles, a seek over 1,000, a shield
// with 16 live rings, 1,000 rotators and 1,000 orbiters (allocations per frame read 0 in steady
// play); and four glass panes breaking in one frame (time and allocations per break).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Content.h"
#include "game/fx/BreakableSurface.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/ParticleEffects.h"
#include "game/fx/RegisterFx.h"
#include "game/fx/TransformAnimators.h"

#include "bench/support/CountedFrames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A system of n still particles spread over a cube of `side`, that lives for the whole run.
engine::ParticleSystem* Particles(GameObject& go, int n, float side) {
    auto* system = go.AddComponent<engine::ParticleSystem>();
    system->main.maxParticles = n;
    system->main.playOnAwake = false;
    std::vector<engine::Particle> particles(static_cast<size_t>(n));
    unsigned seed = 1;
    // A linear congruential step that wraps at 32 bits. Its top 24 bits, divided by 2^24, give a
    // fraction from 0 up to but not including 1, which a float holds exactly: the first draw is
    // 3967065 / 16777216, about 0.236, or 4.73 for a side of 20. The fixed seed gives the same
    // cloud in each run.
    auto next = [&seed, side] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * side;
    };
    for (engine::Particle& p : particles) {
        p.position = Vector3(next(), next(), next());
        // Near 1e9 neighbouring floats are 64 apart, so taking one frame's time off changes
        // nothing and no particle expires.
        p.startLifetime = p.remainingLifetime = 1e9f;
    }
    system->SetParticles(particles.data(), n);
    return system;
}

void BM_Plexus(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    GameObject* go = GameObject::Create("Plexus");
    go->SetActive(false);
    Particles(*go, 200, 20.0f);  // before the plexus, which finds the system when it is created
    auto* plexus = go->AddComponent<game::ParticlePlexus>();
    // Evenly spread, 200 particles in a cube of side 20 have about 240 pairs closer than 3, well
    // above the 60 lines allowed, so the plexus has more than enough to join.
    plexus->SetMaxDistance(3.0f);
    plexus->SetMaxLineRenderers(60);
    go->SetActive(true);
    world.RunFrames(10);
    // Without lines the frames would time an idle plexus, so the run is reported as an error
    // instead of a number.
    if (plexus->lineRenderers().empty()) state.SkipWithError("no lines: the particles are not joined");
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Plexus)->Name("Props/Plexus200Particles");

void BM_Seek(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    GameObject* target = GameObject::Create("Base");
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    engine::ParticleSystem* system = Particles(*go, 1000, 50.0f);
    // Added after the particles, as in BM_Plexus, and while the object is off, so the target is
    // set before the component wakes.
    auto* seek = go->AddComponent<game::ParticleSeek>();
    seek->SetTarget(&target->transform());
    go->SetActive(true);
    world.RunFrames(10);
    bench::RunCountedFrames(state, world);
    // Multiplies by the live count read after the run, which the long lifetimes keep at 1,000.
    state.SetItemsProcessed(state.iterations() * system->particleCount());
}
BENCHMARK(BM_Seek)->Name("Props/Seek1000Particles");

void BM_ShieldRings(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::Material material("Shield");
    GameObject* go = GameObject::Create("Shield");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&material);
    // Switched off before the effect is added, so meshR is set by the time the effect wakes.
    go->SetActive(false);
    auto* shield = go->AddComponent<game::ShieldEffect>();
    shield->meshR = renderer;
    go->SetActive(true);
    // One frame lets the shield start before any ring is added to it.
    world.RunFrame(bench::kFrameSeconds);
    // Rings that never run out during the run: each frame writes all 16.
    for (int i = 0; i < 16; ++i) shield->Add(Vector3(1, 0, 0), 3.0f, 10.0f, 1e9f);
    world.RunFrames(10);
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_ShieldRings)->Name("Props/Shield16Rings");

void BM_RotatorsAndOrbiters(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    GameObject* centre = GameObject::Create("HQ");
    for (int i = 0; i < 1000; ++i) {
        GameObject::Create("Dish")->AddComponent<game::ObjectRotationAnimator>()->speed = 30.0f;
        GameObject* drone = GameObject::Create("Drone");
        // Each drone gets its own distance from the centre, 5 for the first and 14.99 for the
        // last; i = 250 starts at 7.5.
        drone->transform().SetPosition(Vector3(5.0f + 0.01f * static_cast<float>(i), 0, 0));
        drone->SetActive(false);
        drone->AddComponent<game::Orbiter>()->orbitAround = &centre->transform();
        drone->SetActive(true);
    }
    world.RunFrames(10);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_RotatorsAndOrbiters)->Name("Props/1000RotatorsAnd1000Orbiters");

void BM_FourPanesBreaking(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterFx(engine::Content::Of(world).types());
    long long allocations = 0;
    long long breaks = 0;
    for (auto _ : state) {
        // Only the Break calls are timed: building the panes, the frame that starts them and the
        // clearing away all run while the timer is stopped.
        state.PauseTiming();
        std::vector<game::BreakableSurface*> panes;
        for (int i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("GlassPane");
            // Panes 6 wide stand 10 apart, which leaves 4 units between them. Their bodies are
            // kinematic, so gravity does not pull them down before they are broken.
            go->transform().SetPosition(Vector3(10.0f * static_cast<float>(i), 10, 0));
            go->transform().SetLocalScale(Vector3(6, 4, 0.05f));
            go->AddComponent<engine::MeshFilter>();
            go->AddComponent<engine::MeshRenderer>();
            go->AddComponent<engine::MeshCollider>();
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetMass(20.0f);
            panes.push_back(go->AddComponent<game::BreakableSurface>());
        }
        world.RunFrame(bench::kFrameSeconds);
        // Read after the setup frame and compared right after the breaks, so neither setup nor
        // clearing away adds to the count.
        const long long before = bench::Allocations();
        state.ResumeTiming();
        for (game::BreakableSurface* pane : panes) pane->Break(engine::Vector2(0.5f, -0.5f));
        state.PauseTiming();
        allocations += bench::Allocations() - before;
        breaks += 4;
        // The fragments go before the next round.
        for (game::BreakableSurface* pane : panes)
            for (const auto& f : pane->fragments())
                if (f) engine::Destroy(&f->gameObject());
        world.RunFrame(bench::kFrameSeconds);
        state.ResumeTiming();
    }
    // The divisor falls back to 1 when no iteration ran, which avoids 0 / 0.
    state.counters["allocs_per_break"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(breaks ? breaks : 1));
    state.SetItemsProcessed(breaks);
}
// Fixed at 50 rounds, or 200 breaks. Left to itself the library would add rounds until the timed
// part alone had run long enough, and each round also costs the untimed setup.
BENCHMARK(BM_FourPanesBreaking)->Name("Props/FourPanesBreakingInOneFrame")->Iterations(50);

}  // namespace
