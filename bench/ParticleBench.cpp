// Per-frame cost of the headless particle systems and of the shell's per-frame time components:
// 100 looping effects emitting and aging their particles, 1,000 pooled instances whose
// recyclers check their effect every frame, 1,000 sounds whose pitch follows the time scale
// while a slow motion runs. Allocations per frame are counted by the replaced global operator
// new below; in steady play they must read 0.
#include <benchmark/benchmark.h>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"

#include "bench/support/CountedFrames.h"

namespace {

void BM_ParticleSystems(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Smoke");
        go->SetActive(false);
        auto* p = go->AddComponent<engine::ParticleSystem>();
        p->main.startLifetime = 2.0f;
        p->emission.rateOverTime = 60.0f;  // about 120 live particles each
        p->emission.bursts = {{0.5f, 10}};
        go->SetActive(true);
    }
    world.RunFrames(180);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ParticleSystems)->Name("ParticleSystem/100LoopingEffects");

// Effects taken from a pool that stay out: their recyclers ask each frame whether they ended.
void BM_RecyclersWatching(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::AudioClip hum("Hum", 1e6f);
    engine::GameObject* sound = engine::GameObject::Create("Hum");
    sound->SetActive(false);
    sound->AddComponent<engine::AudioSource>()->clip = &hum;
    engine::GameObject* spark = engine::GameObject::Create("Spark");
    spark->SetActive(false);
    spark->AddComponent<engine::ParticleSystem>()->emission.rateOverTime = 1.0f;
    struct Owner : engine::Behaviour {};
    for (auto* t : {sound, spark}) {
        game::ObjectType type = t == sound ? game::ObjectType::AudioSource : game::ObjectType::ParticleSystem;
        game::ObjectPoolManager::CreateObjectPool(typeid(Owner), t, type, 500, true);
        for (int i = 0; i < 500; ++i) {
            engine::GameObject* go = game::ObjectPoolManager::Get(typeid(Owner), t, engine::Vector3(0.0f),
                                                                  engine::Quaternion(1, 0, 0, 0));
            if (auto* p = go->GetComponent<engine::ParticleSystem>()) p->Play();
        }
    }
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RecyclersWatching)->Name("ObjectPool/1000RecyclersWatching");

void BM_PitchFollowsSlowMotion(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Engine");
        go->SetActive(false);
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<game::SynchronizeAudioPitchWithTimeScale>();
        go->SetActive(true);
    }
    world.RunFrames(3);
    // The scale changes every frame, as during a slow motion.
    float scale = 1.0f;
    bench::RunCountedFrames(state, world, [&] {
        scale = scale > 0.2f ? scale - 0.01f : 1.0f;
        game::TimeController::ChangeTimeScale(scale);
    });
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PitchFollowsSlowMotion)->Name("TimeController/1000PitchesFollowTheScale");

}  // namespace
