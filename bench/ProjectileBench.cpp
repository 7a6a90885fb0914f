// Per-frame cost of the fast projectiles and of explosions: 200 live shells swept after every
// physics step (with their rotation and trails), and one explosion a frame over 100 colliders
// of 25 healths (sound:1, with its pooled 3D sound as the shipped explosions have, its pitch
// drawn at each ignition). Allocations per frame are counted by the replaced global operator
// new; in steady play they must read 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/combat/Explosion.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/combat/Health.h"
#include "game/combat/Projectile.h"
#include "game/shell/foundation/ObjectPoolManager.h"

#include "bench/support/CountedFrames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kFastMoving = 13;
constexpr int kEnemy = 9;

// Both benchmarks call this before they build their world, so the layers have their names when the
// first component wakes. Only Error lines reach stderr, which keeps lesser log output out of the
// timed frames.
void NameLayers() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Layers::SetName(kFastMoving, "Fast Moving");
    engine::Layers::SetName(kEnemy, "Enemy");
    engine::Layers::SetName(14, "Explosion");
}

// The object is switched off before the system is added, so the template does not play by itself.
// With a rate of 0 the burst at time 0 is the only source: 20 particles, exactly maxParticles,
// each living 0.5 s.
GameObject* ParticleTemplate(const char* name) {
    GameObject* fx = GameObject::Create(name);
    fx->SetActive(false);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.5f;
    ps->main.maxParticles = 20;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 20}};
    return fx;
}

void BM_LiveShells(benchmark::State& state) {
    NameLayers();
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    // Cover on every side, far enough never to be reached.
    for (float x : {-500.0f, 500.0f}) {
        // The inner faces stand at x = -499.5 and 499.5. The shells start between x = -20 and 18
        // and are given no speed along x, so the gap stays above 479 units however long the run
        // is.
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition({x, 0, 0});
        wall->AddComponent<engine::BoxCollider>()->SetSize({1, 100, 1000});
    }
    GameObject* trail = GameObject::Create("Trail");
    trail->SetActive(false);
    trail->AddComponent<engine::TrailRenderer>()->time = 0.5f;
    GameObject* shell = GameObject::Create("Shell");
    shell->SetActive(false);
    shell->layer = kFastMoving;
    shell->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    shell->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
    shell->AddComponent<game::FastNarrowVirtualCollider>()->trailRendererTemplate = trail;
    shell->AddComponent<game::Projectile>();
    game::ObjectPoolManager::CreateObjectPool(typeid(game::Projectile), shell, game::ObjectType::PlainObject,
                                              200, false);
    for (int i = 0; i < 200; ++i) {
        // A grid of 20 by 10 with 2 units between neighbours. The integer division i / 20 comes
        // before the multiplication, so i = 47 gives x = 7 * 2 - 20 = -6 and z = 2 * 2 = 4.
        GameObject* s = game::ObjectPoolManager::Get(
            typeid(game::Projectile), shell, {static_cast<float>(i % 20) * 2.0f - 20.0f, 0, i / 20 * 2.0f},
            engine::Quaternion(1, 0, 0, 0));
        // One velocity for all, with gravity off: the grid moves as a whole, so shells of radius
        // 0.05 keep their spacing and do not meet.
        s->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.5f, 1.0f});
    }
    // One second of frames, twice the 0.5 s a trail lasts, so the trails have their full length
    // before counting starts.
    world.RunFrames(60);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LiveShells)->Name("Projectiles/200LiveShellsPerFrame")->Unit(benchmark::kMillisecond);

void BM_Explosion(benchmark::State& state) {
    NameLayers();
    // Declared before the world, and so destroyed after it, because the source on the sound
    // template keeps a plain pointer to this clip.
    engine::AudioClip boom("boom", 1.2f);  // each sounds 72 frames: the warm-up grows its pool to that
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    // 25 healths of 4 colliders each, around the centre.
    for (int i = 0; i < 25; ++i) {
        GameObject* unit = GameObject::Create("Unit");
        unit->SetActive(false);
        unit->layer = kEnemy;
        unit->transform().SetPosition(
            {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5) - 2.0f});
        // So large that float rounding swallows the damage: 1e30 - 1 is 1e30 again. The healths do
        // not run down, and each ignition meets the same 25.
        unit->AddComponent<game::Health>()->maxHealth = 1e30f;
        for (int c = 0; c < 4; ++c) {
            GameObject* part = GameObject::Create("Part", &unit->transform());
            part->layer = kEnemy;
            // The parts stand at heights 0, 0.3, 0.6 and 0.9, and boxes of 0.25 leave 0.05 between
            // them. The farthest, at (2, 0.9, 2), is about 3 from the centre, well inside the
            // blast radius of 10.
            part->transform().SetLocalPosition({0, static_cast<float>(c) * 0.3f, 0});
            part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.25f));
        }
        unit->SetActive(true);
    }
    GameObject* blast = GameObject::Create("Blast");
    blast->SetActive(false);
    auto* explosion = blast->AddComponent<game::Explosion>();
    explosion->explosionGfx = ParticleTemplate("BlastFx");
    explosion->damage = 1.0f;
    explosion->radius = 10.0f;
    if (state.range(0) != 0) {
        GameObject* sound = GameObject::Create("ExplosionSound");
        sound->SetActive(false);
        auto* source = sound->AddComponent<engine::AudioSource>();
        source->clip = &boom;
        source->playOnAwake = false;
        source->spatialBlend = 1.0f;
        explosion->explosionSfx = sound;
    }
    // The pool is made under the Projectile type although the template carries an Explosion. What
    // matters is that ignite asks with the same type and template.
    game::ObjectPoolManager::CreateObjectPool(typeid(game::Projectile), blast, game::ObjectType::PlainObject,
                                              2, true);
    // Shared by the warm-up and the counted run, so both put the same load on the pools: one blast
    // at the origin per frame.
    auto ignite = [&] {
        GameObject* e = game::ObjectPoolManager::Get(typeid(game::Projectile), blast, Vector3(0.0f),
                                                     engine::Quaternion(1, 0, 0, 0));
        e->GetComponent<game::Explosion>()->Ignite(Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), nullptr,
                                                   nullptr, game::GunType::BasePrimary, nullptr, -1);
    };
    // Warm: the sounds' pool has grown to the most that sound at once (a low pitch plays longer).
    for (int i = 0; i < 600; ++i) {
        ignite();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, ignite);
}
BENCHMARK(BM_Explosion)
    ->Name("Explosions/OneIgnitionOver100CollidersOf25Healths")
    ->ArgName("sound")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
