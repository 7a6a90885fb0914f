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
        source->playOnAwake = false;
        source->clip = &clip;
        source->pitch = 2.0f;
    }
};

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
    tw.Frames(40);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), clip.length);
}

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
    EXPECT_EQ(source->time(), held);
    EXPECT_NEAR(music->time(), 10.0f / 60.0f, 1e-4f);

    AudioListener::SetPause(false);
    tw.Frame();
    EXPECT_GT(source->time(), held);
}

TEST_F(AudioFixture, PauseAndUnPauseKeepThePosition) {
    source->Play();
    tw.Frames(5);
    source->Pause();
    const float at = source->time();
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
    source->Play();
    tw.Frames(20);
    EXPECT_TRUE(source->isPlaying()) << "the clip ended after 15 frames, the one-shot has not";
    EXPECT_EQ(source->time(), 0.0f);
    tw.Frames(11);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(&shot);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FALSE(source->isPlaying());
}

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

    auto temporary = std::make_unique<AudioClip>("short-lived", 10.0f);
    source->clip = temporary.get();
    source->Play();
    temporary.reset();
    tw.Frame();
    EXPECT_FALSE(source->isPlaying());
}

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

}  // namespace
