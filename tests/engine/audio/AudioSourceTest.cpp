/*
 * Steps a test world frame by frame and checks when an AudioSource counts as playing and where its
 * position stands. The playback tests share one source with a half-second clip at pitch 2, so
 * their frame counts are chosen around its 15-frame length. The roll-off test at the end lets no
 * time pass and only compares computed gains with a table.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;

namespace {

// A half-second clip at pitch 2 lasts 0.25 s: 15 frames of 1/60 s. Checks sit a frame away
// from that edge so float sums of the frame time cannot tip them.
struct AudioFixture : ::testing::Test {
    test::TestWorld tw;
    AudioClip clip{"beep", 0.5f};
    AudioSource* source = nullptr;

    void SetUp() override {
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Off, so that a source sounds only when a test starts it; the test of enabling turns it
        // on itself.
        source->playOnAwake = false;
        source->clip = &clip;
        source->pitch = 2.0f;
    }
};

// After 14 frames the position is 14/60 * 2 = 0.467 s, just short of the 0.5 s clip. After 16 it
// would be 0.533 s, so the source has stopped and its position is back at 0.
TEST_F(AudioFixture, ClipEndsWhenItsLengthHasPlayedAtItsPitchAlsoWithGameTimeStopped) {
    engine::Time::SetTimeScale(0.0f);  // sound follows real time
    source->Play();
    tw.Frames(14);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 14.0f / 60.0f * 2.0f, 1e-4f);
    tw.Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioFixture, LoopKeepsPlayingPastTheLength) {
    source->loop = true;
    source->Play();
    // 40 frames at pitch 2 cover 1.33 s of sound, two whole passes and part of a third, so a
    // position below the length shows that it wraps.
    tw.Frames(40);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), clip.length);
}

// The second source keeps the default pitch and ignores the pause: it advances through all 10
// frames to 10/60 s, while the first stays where its 5 frames took it.
TEST_F(AudioFixture, ListenerPauseHoldsPositionButNotSourcesThatIgnoreIt) {
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->clip = &clip;
    music->ignoreListenerPause = true;
    source->Play();
    music->Play();
    tw.Frames(5);
    const float held = source->time();

    AudioListener::SetPause(true);
    tw.Frames(5);
    EXPECT_TRUE(source->isPlaying()) << "a sound held by the listener still counts as playing";
    // Compared exactly, because a held position must not move at all.
    EXPECT_EQ(source->time(), held);
    EXPECT_NEAR(music->time(), 10.0f / 60.0f, 1e-4f);

    AudioListener::SetPause(false);
    tw.Frame();
    EXPECT_GT(source->time(), held);
}

// Unlike a pause of the listener, a pause of the source itself makes isPlaying false.
TEST_F(AudioFixture, PauseAndUnPauseKeepThePosition) {
    source->Play();
    tw.Frames(5);
    source->Pause();
    const float at = source->time();
    // Twice the clip's playing time, so a position that kept running would have reached the end.
    tw.Frames(30);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    tw.Frames(8);
    EXPECT_TRUE(source->isPlaying()) << "13 playing frames of the 15 the clip lasts";
    tw.Frames(3);
    EXPECT_FALSE(source->isPlaying());
}

// Frames in total: at 29 the source still waits, at 31 the clip has begun, at 43 it has played
// about 13 of its 15 frames, and at 46 it is over.
TEST_F(AudioFixture, ADelayedClipCountsAsPlayingWhileItWaitsAndThenPlaysItsLength) {
    source->PlayDelayed(0.5f);  // 30 frames of waiting, then 15 of clip at pitch 2
    tw.Frames(29);
    EXPECT_TRUE(source->isPlaying()) << "a pool's recycler must not take a source that waits";
    EXPECT_EQ(source->time(), 0.0f);
    tw.Frames(2);
    EXPECT_GT(source->time(), 0.0f);
    tw.Frames(12);
    EXPECT_TRUE(source->isPlaying());
    tw.Frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, AOneShotSoundsBesideTheClipWithoutTouchingIt) {
    AudioClip shot{"shot", 1.0f};  // 30 frames at pitch 2
    source->PlayOneShot(&shot);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.get(), &clip);
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_EQ(source->lastOneShot(), &shot);
    EXPECT_EQ(source->lastOneShotVolumeScale(), 1.0f);
    source->PlayOneShot(&shot, 0.25f);
    EXPECT_EQ(source->lastOneShotVolumeScale(), 0.25f) << "the volume scale of the last one-shot";
    // The clip starts in the same frame as the one-shots, so 20 frames lie past its 15 but within
    // their 30, and 31 frames lie past both.
    source->Play();
    tw.Frames(20);
    EXPECT_TRUE(source->isPlaying()) << "the clip ended after 15 frames, the one-shot has not";
    EXPECT_EQ(source->time(), 0.0f);
    tw.Frames(11);
    EXPECT_FALSE(source->isPlaying());

    // Neither a null clip nor a disabled source adds to the count. It still stands at 2 although
    // both shots have ended, so it counts the shots started, not those sounding.
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(&shot);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FALSE(source->isPlaying());
}

// Enabling the component starts the clip without a call to Play, and deactivating the whole object
// stops it just as disabling the component does.
TEST_F(AudioFixture, DisablingStopsAndEnablingPlaysWhenPlayOnAwake) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, NothingPlaysWithoutAClipOrAfterTheClipIsGone) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    // The clip lasts 10 s and a single frame passes, so the source can only have stopped because
    // its clip was destroyed, not because it ended.
    auto temporary = std::make_unique<AudioClip>("short-lived", 10.0f);
    source->clip = temporary.get();
    source->Play();
    temporary.reset();
    tw.Frame();
    EXPECT_FALSE(source->isPlaying());
}

// Both sources loop, so neither can end by itself. The survivor must advance in each of the 3
// frames after the removal, to 0.05 s at the default pitch; a skipped frame would show in its
// position.
TEST_F(AudioFixture, DestroyingAPlayingSourceLeavesTheOthersPlaying) {
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->playOnAwake = false;
    other->clip = &clip;
    other->loop = true;
    source->loop = true;
    source->Play();
    other->Play();
    engine::Destroy(&source->gameObject());
    tw.Frames(3);
    EXPECT_TRUE(other->isPlaying());
    EXPECT_NEAR(other->time(), 3.0f / 60.0f * 1.0f, 1e-4f);
}

// The roll-off's gain over distance: the custom curve is read at distance / maxDistance (held
// past the far end, clamped to 0..1, no fading without keys), and the linear and logarithmic
// modes ignore it.
TEST(AudioRolloff, GainOverDistanceByMode) {
    // Flat keys ease between values, and halfway between two keys the result is their mean:
    // distance 50 of 200 reads the curve at 0.25, midway between the first two keys, giving (1 +
    // 0.25) / 2 = 0.625.
    const engine::AnimationCurve curve{{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}};  // flat keys
    struct Case {
        const char* name;
        engine::AudioRolloffMode mode;
        engine::AnimationCurve curve;
        float maxDistance;
        float distance;
        float gain;
    };
    // Leaves the 0..1 range at both ends, so that 1.5 has to come out as 1 and -0.5 as 0.
    const engine::AnimationCurve loud{{0.0f, 1.5f}, {1.0f, -0.5f}};
    using M = engine::AudioRolloffMode;
    // With a minimum distance of 10, the linear row at 105 gives (200 - 105) / (200 - 10) = 0.5.
    // The logarithmic rows give minimum over distance: 10 / 20 = 0.5, and at 400 the distance is
    // held at the maximum, 10 / 200 = 0.05.
    const Case cases[] = {
        {"custom at the source", M::Custom, curve, 200.0f, 0.0f, 1.0f},
        {"custom between keys", M::Custom, curve, 200.0f, 50.0f, 0.625f},
        {"custom on a key", M::Custom, curve, 200.0f, 100.0f, 0.25f},
        {"custom at max", M::Custom, curve, 200.0f, 200.0f, 0.0f},
        {"custom past max holds the end", M::Custom, curve, 200.0f, 400.0f, 0.0f},
        {"custom scaled by max", M::Custom, curve, 400.0f, 200.0f, 0.25f},
        {"custom clamped above", M::Custom, loud, 100.0f, 0.0f, 1.0f},
        {"custom clamped below", M::Custom, loud, 100.0f, 100.0f, 0.0f},
        {"custom without keys", M::Custom, {}, 200.0f, 150.0f, 1.0f},
        {"custom without reach", M::Custom, curve, 0.0f, 10.0f, 0.0f},
        {"linear inside min", M::Linear, curve, 200.0f, 5.0f, 1.0f},
        {"linear halfway", M::Linear, curve, 200.0f, 105.0f, 0.5f},
        {"linear past max", M::Linear, curve, 200.0f, 300.0f, 0.0f},
        {"log inside min", M::Logarithmic, curve, 200.0f, 5.0f, 1.0f},
        {"log at twice min", M::Logarithmic, curve, 200.0f, 20.0f, 0.5f},
        {"log stops at max", M::Logarithmic, curve, 200.0f, 400.0f, 0.05f},
    };
    test::TestWorld tw;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Shared by all rows; the linear and logarithmic gains depend on it.
    source->minDistance = 10.0f;
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows run through the same expectation.
        SCOPED_TRACE(c.name);
        // Each row sets the mode, curve and maximum anew, so nothing carries over from the row
        // before on the one shared source.
        source->rolloffMode = c.mode;
        source->customRolloffCurve = c.curve;
        source->maxDistance = c.maxDistance;
        EXPECT_NEAR(source->RolloffGain(c.distance), c.gain, 1e-5f);
    }
}

}  // namespace
