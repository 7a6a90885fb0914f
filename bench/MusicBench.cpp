// Per-frame cost of the music: the state step while nothing changes, a cross-fade in progress,
// and a sound object's clip switcher fading. Each reports heap allocations per frame (must be 0).
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/missions/MissionController.h"
#include "game/shell/CrossFadingAudioSource.h"
#include "game/shell/MusicController.h"

#include "bench/support/CountedFrames.h"

namespace {

// Builds the scene that both music controller benchmarks share. An engine::World must exist first,
// since the constructor creates game objects; both callers declare it above the rig.
struct MusicRig {
    // The controller is given raw pointers to these clips, so the rig holds them for as long as
    // the counted frames run.
    engine::AudioClip preparation{"music_preparation", 32.0f};
    engine::AudioClip conflict{"music_conflict", 32.0f};
    engine::AudioClip menu{"music_menu", 24.0f};
    game::MusicController* music = nullptr;
    game::MissionController* mission = nullptr;

    explicit MusicRig(float seamlessDuration) {
        // Google Benchmark may call a benchmark function several times, and this static outlives
        // each world, so a pointer from an earlier run is dropped before a new controller is made.
        game::MusicController::instance = nullptr;
        engine::GameObject* missionObject = engine::GameObject::Create("MissionController");
        missionObject->SetActive(false);  // only its stage is read
        mission = missionObject->AddComponent<game::MissionController>();
        game::MissionController::instance = mission;
        engine::GameObject* root = engine::GameObject::Create("Music");
        // Stays inactive until the fields below are filled in, so the controller never runs
        // without its sources and clips. The two sources are children and become active along with
        // it.
        root->SetActive(false);
        auto* main =
            engine::GameObject::Create("Main", &root->transform())->AddComponent<engine::AudioSource>();
        auto* second =
            engine::GameObject::Create("CrossFade", &root->transform())->AddComponent<engine::AudioSource>();
        music = root->AddComponent<game::MusicController>();
        music->_mainAudioSource = main;
        music->_crossFadeAudioSource = second;
        music->_seamlessCrossFadeDuration = seamlessDuration;
        music->_menuClipCrossFade._clip = &menu;
        music->_preparationStageClipCrossFade._clip = &preparation;
        music->_conflictStageClipCrossFade._clip = &conflict;
        root->SetActive(true);
    }
    // Locals are destroyed in reverse order, so this clears the static before the world declared
    // ahead of the rig goes.
    ~MusicRig() { game::MissionController::instance = nullptr; }
};

void BM_MusicIdle(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    MusicRig rig(1.0f);
    world.RunFrames(120);  // the preparation music has faded in
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_MusicIdle)->Name("Music/StateStepIdle");

void BM_MusicMidFade(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    MusicRig rig(1.0e6f);  // a seamless fade that outlasts the run
    world.RunFrames(120);
    // The stage change is what sets off the fade from preparation to conflict music; the ten
    // frames after it let the controller notice and start.
    rig.mission->missionStage = game::MissionStage::Conflict;
    world.RunFrames(10);
    // Without this check, a fade that failed to start would be reported as a cheap one, with idle
    // frames timed instead.
    if (!rig.music->isCrossFading()) state.SkipWithError("no cross-fade running");
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_MusicMidFade)->Name("Music/SeamlessCrossFadeRunning");

void BM_CrossFadingAudioSource(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::AudioClip first{"first", 30.0f}, second{"second", 30.0f};
    engine::GameObject* object = engine::GameObject::Create("Radio");
    object->SetActive(false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = &first;
    source->loop = true;
    auto* fading = object->AddComponent<game::CrossFadingAudioSource>();
    fading->FadeSpeed = 1.0e-6f;  // the fade out lasts the whole run
    object->SetActive(true);
    source->volume = 1.0f;
    world.RunFrames(3);
    // Requested while the first clip is still at full volume. With the tiny fade speed the counted
    // frames stay in the fading out half, and the second clip's turn doesn't come.
    fading->Fade(&second, 1.0f, true);
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_CrossFadingAudioSource)->Name("Music/CrossFadingAudioSourceFadingOut");

}  // namespace
