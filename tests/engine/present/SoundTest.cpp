// The mixer on SDL's disk audio driver: what it writes to the file is what a player hears.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/present/AudioOut.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AudioOut;

// Builds a one-second mono sine at half of full scale. `hertz` should be a whole number, since 440
// cycles fill the 48000 samples exactly, while 440.5 would leave a jump at the loop point that
// adds false crossings. The tests hold the returned pointer for as long as their sources use the
// raw one.
std::shared_ptr<engine::AudioClip> Tone(float hertz) {
    auto samples = std::make_shared<engine::AudioSamples>();
    samples->frequency = 48000;
    samples->channels = 1;
    samples->data.resize(48000);  // one second: a whole number of cycles, so it loops cleanly
    for (size_t i = 0; i < samples->data.size(); ++i)
        samples->data[i] = 0.5f * std::sin(2.0f * 3.14159265f * hertz * static_cast<float>(i) / 48000.0f);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->SetSamples(samples);
    return clip;
}

/// Records what the mixer plays for `seconds` of real time into a file, frame by frame.
class DiskCapture {
public:
    // SDL takes the driver name and the output path from the environment when audio starts, so a
    // capture must exist before AudioOut::Open runs. The last argument of 1 replaces a value that
    // is already set.
    DiskCapture() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file().c_str(), 1);
    }
    // Leaves the dummy driver selected, not the value found at construction, so audio opened later
    // in this process makes no sound.
    ~DiskCapture() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    std::string file() const { return (_folder.path() / "out.raw").string(); }

    /// Runs the world's frames with the mixer fed after each, then returns the left channel.
    std::vector<float> Record(test::TestWorld& tw, double seconds) {
        std::string error;
        {
            // The block around this ends the AudioOut before the file is opened for reading, so
            // the device is no longer writing while the samples are read back.
            auto out = AudioOut::Open(error);
            EXPECT_TRUE(out) << error;
            // A failed open gives an empty recording, for which CrossingsPerSecond returns 0.
            if (!out) return {};
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            // Wall-clock time bounds the loop because the device consumes sound in real time. With
            // at least 10 ms of sleep in a pass, 0.4 s gives about 40 frames at most.
            while (std::chrono::steady_clock::now() < until) {
                tw.Frame();
                out->Update(tw.world());
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        std::ifstream in(file(), std::ios::binary);
        std::vector<float> stereo;
        // One stereo frame is two interleaved floats. A cut-off pair at the end of the file fails
        // the read and is dropped.
        float pair[2];
        while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) stereo.push_back(pair[0]);
        return stereo;
    }

private:
    test::TempFolder _folder;
};

/// Sign changes per second over the part that is not silent.
double CrossingsPerSecond(const std::vector<float>& s) {
    // Silence at either end, such as what the device writes before the first Update, would lower
    // the rate, so both ends are trimmed. For an all-silent or empty input `first` meets `last`.
    size_t first = 0, last = s.size();
    while (first < last && std::fabs(s[first]) < 1e-4f) ++first;
    while (last > first && std::fabs(s[last - 1]) < 1e-4f) --last;
    // Too little sound to measure gives 0, which also keeps the division below away from an empty
    // range.
    if (last - first < 4800) return 0.0;
    int crossings = 0;
    // A sine changes sign twice a cycle, so 440 Hz counts as about 880 a second. Zero counts as
    // positive, so touching zero from above is no crossing.
    for (size_t i = first + 1; i < last; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
    return crossings * static_cast<double>(AudioOut::kFrequency) / static_cast<double>(last - first);
}

// The source is already playing when it is returned. Callers change mute, stop it or set the pause
// flag before Record makes the first Update, so the mixer never sees the earlier state.
engine::AudioSource* AddSource(test::TestWorld& tw, engine::AudioClip* clip, float pitch) {
    auto* go = tw.world().CreateGameObject("Speaker", nullptr);
    auto* s = go->AddComponent<engine::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->pitch = pitch;
    s->Play();
    return s;
}

TEST(Sound, PitchTwoGivesTwiceTheZeroCrossingsOfPitchOne) {
    auto tone = Tone(440.0f);
    double rate[2] = {};
    for (int k = 0; k < 2; ++k) {
        // A new world and capture for each pitch keep the two tones in separate recordings.
        test::TestWorld tw;
        DiskCapture capture;
        AddSource(tw, tone.get(), k == 0 ? 1.0f : 2.0f);
        rate[k] = CrossingsPerSecond(capture.Record(tw, 0.4));
    }
    // The 3 percent margin accepts about 854 to 906 crossings, room for the cut at both ends of
    // the recording.
    EXPECT_NEAR(rate[0], 880.0, 880.0 * 0.03);
    EXPECT_NEAR(rate[1] / rate[0], 2.0, 0.06);
}

TEST(Sound, ListenerPauseSilencesAllButTheSourceThatIgnoresIt) {
    auto low = Tone(440.0f), high = Tone(1500.0f);
    test::TestWorld tw;
    DiskCapture capture;
    tw.world().CreateGameObject("Ear", nullptr)->AddComponent<engine::AudioListener>();
    AddSource(tw, low.get(), 1.0f)->ignoreListenerPause = true;
    AddSource(tw, high.get(), 1.0f);
    engine::AudioListener::SetPause(true);
    // Only the low tone is heard: a mixture would cross zero far more often.
    EXPECT_NEAR(CrossingsPerSecond(capture.Record(tw, 0.4)), 880.0, 880.0 * 0.03);
}

TEST(Sound, StoppedAndMutedSourcesAreSilent) {
    auto tone = Tone(440.0f);
    test::TestWorld tw;
    DiskCapture capture;
    AddSource(tw, tone.get(), 1.0f)->mute = true;
    AddSource(tw, tone.get(), 1.0f)->Stop();
    const std::vector<float> s = capture.Record(tw, 0.2);
    // Without this check an empty recording would pass, as `peak` would stay 0.
    ASSERT_FALSE(s.empty());
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_EQ(peak, 0.0f);
}

TEST(Sound, AOneShotSoundsFromItsStart) {
    auto tone = Tone(440.0f);
    test::TestWorld tw;
    DiskCapture capture;
    auto* s = tw.world().CreateGameObject("Speaker", nullptr)->AddComponent<engine::AudioSource>();
    // The source has no clip of its own and does not loop here; the tone lasts one second, longer
    // than the 0.4 s recorded.
    s->PlayOneShot(tone.get());
    EXPECT_NEAR(CrossingsPerSecond(capture.Record(tw, 0.4)), 880.0, 880.0 * 0.03);
}

}  // namespace
