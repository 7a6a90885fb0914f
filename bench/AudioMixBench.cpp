// Per-frame cost of handing the playing sounds to the mixer: 16 looping 3D sources around the
// listener, fading by their custom roll-off curves, on SDL's dummy audio driver. Reports heap
// allocations per frame (must be 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/present/AudioOut.h"

#include "bench/support/CountedFrames.h"

namespace {

// Builds one world with an ear and 16 speakers, opens the audio output, then times world frames
// that are each followed by a hand-over to the mixer. The world and the output must exist before
// the sources are made and played.
void BM_CustomRolloffSources(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    // The final 0 keeps a driver already set in the environment; the dummy one is only the
    // default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::World world;
    std::string error;
    std::unique_ptr<engine::AudioOut> out = engine::AudioOut::Open(error);
    if (!out) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto samples = std::make_shared<engine::AudioSamples>();
    samples->frequency = engine::AudioOut::kFrequency;
    samples->channels = 1;
    // As many mono samples as the frequency make one second of constant signal, so the sources
    // must loop to keep playing in longer runs.
    samples->data.assign(engine::AudioOut::kFrequency, 0.25f);
    engine::AudioClip clip;
    clip.SetSamples(samples);
    engine::GameObject::Create("Ear")->AddComponent<engine::AudioListener>();
    const engine::AnimationCurve curve{{0.0f, 1.0f}, {0.05f, 1.0f}, {0.3f, 0.3f}, {1.0f, 0.0f}};
    for (int i = 0; i < 16; ++i) {
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        // x runs from -90 (i = 0) to 90 (i = 15) at z = 40, about 40 to 98 units from the origin,
        // so every source stays inside maxDistance.
        source->transform().SetPosition(engine::Vector3(static_cast<float>(i) * 12.0f - 90.0f, 0.0f, 40.0f));
        source->clip = &clip;
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->maxDistance = 200.0f;
        source->rolloffMode = engine::AudioRolloffMode::Custom;
        source->customRolloffCurve = curve;
        source->Play();
    }
    world.RunFrames(2);
    // The first hand-over happens before counting, so its one-time work stays out of the result.
    out->Update(world);
    bench::RunCountedFrames(state, world, [&] { out->Update(world); });
}
BENCHMARK(BM_CustomRolloffSources)->Name("Audio/CustomRolloffSourcesToTheMixer");

}  // namespace
