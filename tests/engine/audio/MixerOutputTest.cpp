// What the presenter's mixer plays of sources routed to a mixer parameter, and of a source
// given another clip and position while it plays, recorded on SDL's disk audio driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/present/AudioOut.h"
#include "tests/support/MixerRecording.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AudioOut;

// One second of samples at the mixer's rate, each `value(seconds)`.
std::shared_ptr<engine::AudioClip> Clip(const std::function<float(double)>& value) {
    auto samples = std::make_shared<engine::AudioSamples>();
    samples->frequency = AudioOut::kFrequency;
    samples->channels = 1;
    samples->data.resize(AudioOut::kFrequency);
    for (size_t i = 0; i < samples->data.size(); ++i)
        samples->data[i] = value(static_cast<double>(i) / AudioOut::kFrequency);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->SetSamples(samples);
    return clip;
}

using test::RecordMixer;

engine::AudioSource* Speaker(engine::AudioClip* clip) {
    auto* s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->Play();
    return s;
}

TEST(MixerOutput, ASourceIsScaledByItsMixerParameterInDecibels) {
    test::TestWorld tw;
    engine::AudioMixer mixer;
    mixer.exposedParameters = {"MusicVol", "SfxVol"};
    ASSERT_TRUE(mixer.SetFloat("MusicVol", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("SfxVol", -80.0f));
    auto level = Clip([](double) { return 0.5f; });
    for (const char* parameter : {"MusicVol", "SfxVol"}) {
        engine::AudioSource* s = Speaker(level.get());
        s->outputAudioMixer = &mixer;
        s->outputVolumeParameter = parameter;
    }
    // Half of 0.5 from the music, nothing from the silenced effects.
    const std::vector<float> left = RecordMixer(tw, 0.3);
    ASSERT_GT(left.size(), 4800u);
    EXPECT_NEAR(left[left.size() / 2], 0.25f, 0.005f);
    EXPECT_NEAR(left.back(), 0.25f, 0.005f);
}

TEST(MixerOutput, AClipAndPositionSetOnAPlayingSourceAreHeardFromThere) {
    test::TestWorld tw;
    auto before = Clip([](double) { return 0.1f; });
    auto ramp = Clip([](double t) { return static_cast<float>(0.9 * t); });  // its position, heard
    engine::AudioSource* s = Speaker(before.get());
    bool handed = false;
    const std::vector<float> left = RecordMixer(tw, 0.4, [&](double elapsed) {
        if (handed || elapsed < 0.15) return;
        handed = true;
        const uint32_t plays = s->playCount();
        s->clip = ramp.get();  // a handover: the new clip at its own position, not played again
        s->SetTime(0.6f);
        EXPECT_EQ(s->playCount(), plays);
    });
    ASSERT_TRUE(handed);
    size_t i = 0;
    while (i < left.size() && std::fabs(left[i] - 0.1f) > 0.01f) ++i;   // the first clip's level
    while (i < left.size() && std::fabs(left[i] - 0.1f) <= 0.01f) ++i;  // until the handover
    ASSERT_LT(i, left.size());
    // From 0.6 s and the frame that followed, not from the old cursor (near 0.15 s).
    EXPECT_GT(left[i], 0.9f * 0.6f - 0.01f);
    EXPECT_LT(left[i], 0.9f * 0.7f);
    EXPECT_GT(left.back(), left[i]);
}

// A fully 3D source half its reach ahead of the listener is heard at its custom curve's value
// there.
TEST(MixerOutput, ACustomRolloffCurveSetsTheGainOverDistance) {
    test::TestWorld tw;
    engine::GameObject::Create("Ear")->AddComponent<engine::AudioListener>();
    auto level = Clip([](double) { return 0.5f; });
    engine::AudioSource* s = Speaker(level.get());
    s->transform().SetPosition(engine::Vector3(0.0f, 0.0f, 100.0f));
    s->spatialBlend = 1.0f;
    s->maxDistance = 200.0f;
    s->rolloffMode = engine::AudioRolloffMode::Custom;
    s->customRolloffCurve = engine::AnimationCurve{{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}};
    const std::vector<float> left = RecordMixer(tw, 0.3);
    ASSERT_GT(left.size(), 4800u);
    EXPECT_NEAR(left.back(), 0.5f * 0.25f, 0.005f);
}

// Several enabled listeners: the one enabled earliest of those still enabled is the ear; none: a
// 3D source is heard at its own volume, unfaded.
TEST(MixerOutput, A3DSourceIsHeardFromTheEarliestEnabledListenerAndUnfadedWithoutOne) {
    test::TestWorld tw;
    auto level = Clip([](double) { return 0.5f; });
    engine::AudioSource* s = Speaker(level.get());
    s->transform().SetPosition(engine::Vector3(0.0f, 0.0f, 100.0f));
    s->spatialBlend = 1.0f;
    s->minDistance = 10.0f;  // logarithmic: a tenth at 100 m
    auto* atTheSource = engine::GameObject::Create("AtTheSource")->AddComponent<engine::AudioListener>();
    atTheSource->transform().SetPosition(s->transform().position());
    atTheSource->SetEnabled(false);
    auto* far = engine::GameObject::Create("Far")->AddComponent<engine::AudioListener>();
    far->SetEnabled(false);
    struct Step {
        const char* what;
        bool atTheSourceEnabled, farEnabled;
        float heard;
    };
    const Step steps[] = {
        {"no listener", false, false, 0.5f},
        {"the one at the source enabled first", true, false, 0.5f},
        {"the far one enabled after it", true, true, 0.5f},
        {"the first one disabled", false, true, 0.05f},
        {"the first one enabled again, now after the far one", true, true, 0.05f},
        {"the far one disabled", true, false, 0.5f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        atTheSource->SetEnabled(step.atTheSourceEnabled);
        far->SetEnabled(step.farEnabled);
        const std::vector<float> left = RecordMixer(tw, 0.2);
        ASSERT_GT(left.size(), 2400u);
        EXPECT_NEAR(left.back(), step.heard, 0.005f);
    }
}

}  // namespace
