/*
 * Tests pausing, time scale and slow motion against the engine's clock, frame by frame.
 * TimeController keeps a scale of its own and passes it to Time together with the fixed and
 * maximum steps; while paused it only stores it. The TimeControl fixture provides the object that
 * hosts the slow-motion routine, and SlowMotionQueue adds the component that serves queued
 * requests. TimeController's state is static, so the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/shell/GameController.h"
#include "game/shell/SlowMotionController1.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"
#include "game/shell/TimeController.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::Application;
using engine::Time;

namespace {

/// A world with a bare application controller (the slow motion's host) at a target of 60 FPS.
class TimeControl : public ::testing::Test {
protected:
    TimeControl() {
        GameController::ResetStaticState();
        // Only the routine host: no companions, and disabled before its start-up would run.
        // Without its configuration the slow motion runs on the defaults (and says so).
        tw.log().ExpectError("'_persistentTemplate' is not set");
        tw.log().ExpectError("Slow motion without '_timeControllerConfig'");
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetEnabled(false);
        // Set ahead of the reset, so that steps worked out from here on use 60.
        Application::SetTargetFrameRate(60);
        TimeController::Reset();
        // Drops what the set-up logged; the tests search and count messages and should see only
        // their own.
        tw.log().Clear();
    }
    // The destructor's body runs before the members are destroyed, so the world is still there for
    // the reset. A test that ends paused or in slow motion thus leaves nothing to the next one.
    ~TimeControl() override { TimeController::Reset(); }
    test::TestWorld tw;
    GameController* controller = nullptr;
};

TEST_F(TimeControl, PauseAndResumeCarryScaleStepsAndSound) {
    // The fixed step is the scale divided by the target rate, and the maximum step is twice that:
    // 1/60 and 2/60 here, 2/60 and 4/60 at the scale of 2 further down.
    TimeController::ChangeTimeScale(1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 30.0f);

    TimeController::ChangeTimeScale(0.5f);
    TimeController::Pause();
    EXPECT_TRUE(TimeController::isPaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.0f);
    EXPECT_EQ(Time::maximumDeltaTime(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    // TimeController::timeScale() is the stored scale that Resume will apply, while
    // Time::timeScale() is the one in force, now 0.
    EXPECT_FLOAT_EQ(TimeController::timeScale(), 0.5f);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info, "[GameState] Paused"));

    TimeController::ChangeTimeScale(2.0f);  // stored only
    EXPECT_EQ(Time::timeScale(), 0.0f);
    TimeController::Pause();  // ignored
    tw.Frames(5);
    // Neither the second Pause nor the frames replaced the stored 2.0 with the clock's 0.
    EXPECT_FLOAT_EQ(TimeController::timeScale(), 2.0f);

    TimeController::Resume();
    EXPECT_FALSE(TimeController::isPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 4.0f / 60.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info, "[GameState] Running"));
    // Emptied so that a count of 0 shows the second Resume logged nothing at this level.
    tw.log().Clear();
    TimeController::Resume();  // ignored
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Info), 0);
}

TEST_F(TimeControl, ANonPositiveTargetFrameRateGivesTheSixtyFramesStep) {
    // Dividing by these targets would give an infinite or a negative step, so the rate of 60 is
    // used in their place.
    for (int target : {0, -1}) {
        Application::SetTargetFrameRate(target);
        TimeController::ChangeTimeScale(1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f) << target;
        EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 30.0f) << target;
    }
    // A positive target other than 60 shows that the rate is really read and the fallback is not
    // used throughout.
    Application::SetTargetFrameRate(30);
    TimeController::ChangeTimeScale(1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 30.0f);
}

// The slow motion follows its curve over real time: down to a standstill at 1.5 s, back at 3 s.
TEST_F(TimeControl, SlowMotionFollowsTheCurveOverRealTime) {
    TimeController::StartSlowMotion();
    TimeController::StartSlowMotion();  // ignored while one runs
    EXPECT_TRUE(TimeController::isSlowMotion());
    struct Sample {
        int frame;
        float scale;
    };
    // Frame n has advanced the routine by n/60 s (its first step ran at the start with a last
    // frame of 0 s): the curve's value there, with flat tangents at 0, 0.5 and 1.
    const Sample samples[] = {{45, 0.5f}, {90, 0.0f}, {135, 0.5f}};
    // With flat tangents the value midway between two keys is their mean. Frame 45 is 0.75 s,
    // halfway down from 1 to 0, hence 0.5; frame 90 is the standstill at 1.5 s; frame 135 is
    // halfway up again.
    int frame = 0;
    for (const Sample& s : samples) {
        // `frame` carries over from one sample to the next, so each pass runs only the 45 frames
        // still missing.
        for (; frame < s.frame; ++frame) tw.Frame();
        EXPECT_NEAR(Time::timeScale(), s.scale, 0.02f) << "frame " << s.frame;
    }
    // 185 frames are about 3.08 s, just past the curve's 3 s end.
    for (; frame < 185; ++frame) tw.Frame();
    EXPECT_FALSE(TimeController::isSlowMotion());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The end must also lift the guard that made the second start above do nothing.
    TimeController::StartSlowMotion();
    EXPECT_TRUE(TimeController::isSlowMotion()) << "may start again";
}

TEST_F(TimeControl, SlowMotionStartedWhilePausedLeavesTheGameRunningAfterTheResume) {
    TimeController::Pause();
    TimeController::StartSlowMotion();
    // 190 frames are about 3.17 s. The game's own time stands still during the pause, so a routine
    // that counted it would never finish.
    tw.Frames(190);  // the whole slow motion, on real time, while paused
    EXPECT_FALSE(TimeController::isSlowMotion());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused: its values were stored";
    TimeController::Resume();
    // The curve's last value was stored during the pause, and Resume puts it in force.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

TEST_F(TimeControl, ResetMidSlowMotionWhilePausedRunsAtFullSpeed) {
    TimeController::StartSlowMotion();
    // One second in, the curve is at about 0.26, so the full speed expected below must come from
    // the reset.
    tw.Frames(60);
    TimeController::Pause();
    TimeController::Reset();
    EXPECT_FALSE(TimeController::isSlowMotion());
    EXPECT_EQ(TimeController::gameState(), TimeController::GameState::Running);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    tw.Frames(120);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the stopped routine changes nothing more";
}

TEST_F(TimeControl, TheMusicKeepsPlayingWhilePaused) {
    // Both sources keep a pointer to this local clip. Its 10 s are far longer than the second
    // played, so the position cannot reach the end.
    engine::AudioClip clip("Theme", 10.0f);
    auto* go = engine::GameObject::Create("Music");
    auto* music = go->AddComponent<engine::AudioSource>();
    music->clip = &clip;
    music->ignoreListenerPause = true;
    auto* effect = engine::GameObject::Create("Effect")->AddComponent<engine::AudioSource>();
    effect->clip = &clip;
    music->Play();
    effect->Play();
    TimeController::Pause();
    tw.Frames(60);
    // 60 frames advance the music by a full second although the time scale is 0. The effect was
    // paused before its first frame and has not moved.
    EXPECT_NEAR(music->time(), 1.0f, 1e-3f);
    EXPECT_EQ(effect->time(), 0.0f);
}

TEST_F(TimeControl, PitchFollowsTheTimeScale) {
    auto* go = engine::GameObject::Create("Engine");
    // Both components are added while the object is inactive, so they become active together in
    // SetActive(true). The doppler level is already 0 then, before a frame has run.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* sync = go->AddComponent<SynchronizeAudioPitchWithTimeScale>();
    go->SetActive(true);
    EXPECT_EQ(source->dopplerLevel, 0.0f);
    TimeController::ChangeTimeScale(0.5f);
    // The pitch is the base value times the scale, 1.2 x 0.5 = 0.6, and is applied within this
    // call.
    sync->SetBaseValue(1.2f);
    EXPECT_FLOAT_EQ(source->pitch, 0.6f);
    TimeController::ChangeTimeScale(1.0f);
    // A change of scale alone is picked up in the next frame: 1.2 x 1.
    tw.Frame();
    EXPECT_FLOAT_EQ(source->pitch, 1.2f);
}

/// The queue of scene slow-motion requests.
class SlowMotionQueue : public TimeControl {
protected:
    SlowMotionQueue() {
        queueObject = engine::GameObject::Create("SlowMotion");
        queueObject->AddComponent<SlowMotionController1>();
    }
    // Kept so that a test can destroy the component in the middle of a request.
    engine::GameObject* queueObject = nullptr;
};

TEST_F(SlowMotionQueue, RequestsRunBackToBackAndCallBack) {
    int called = 0;
    // The arguments are the duration, the scale and the callback; the second request adds a delay
    // and an end scale. The callbacks add 1 and 10, so the total tells which of them have run.
    SlowMotionController1::AddSlowMotion(0.5f, 0.25f, [&] { ++called; });
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << "delay 0 starts at once";
    SlowMotionController1::AddSlowMotion(
        0.5f, 0.5f, [&] { called += 10; }, 0.0f, 0.75f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << "queued behind the first";
    // 31 frames are about 0.52 s of real time, just past the first request. Counted in game time
    // at a scale of 0.25, its 0.5 s would take 120 frames.
    tw.Frames(31);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the second started as the first ended";
    tw.Frames(31);
    EXPECT_EQ(called, 11);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f) << "its end scale";
    EXPECT_TRUE(SlowMotionController1::canSlowMotion);
}

TEST_F(SlowMotionQueue, ADelayedRequestWaitsInGameTimeAndLeavesAnotherScaleAlone) {
    // Here the third argument is the delay. At scale 1, 59 frames are 0.98 s and still too early,
    // while two more make 1.02 s.
    SlowMotionController1::AddSlowMotion(0.5f, 0.5f, 1.0f);
    tw.Frames(59);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    tw.Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(0.8f);  // someone else changes it meanwhile
    // About 0.67 s, past the request's 0.5 s. At its end the clock no longer holds the request's
    // own scale, so the 0.8 stays.
    tw.Frames(40);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_TRUE(SlowMotionController1::canSlowMotion);
}

TEST_F(SlowMotionQueue, AComponentGoneMidRequestDoesNotBlockTheQueue) {
    // Long enough to be still running when the component is destroyed.
    SlowMotionController1::AddSlowMotion(5.0f, 0.5f);
    engine::DestroyImmediate(queueObject);
    // No frame has run since, so the destruction itself must have freed the queue.
    EXPECT_TRUE(SlowMotionController1::canSlowMotion);
    // No component: a request waits rather than running on a destroyed one.
    SlowMotionController1::AddSlowMotion(0.5f, 0.3f);
    EXPECT_TRUE(SlowMotionController1::canSlowMotion);
    // Puts the clock back to normal so that the 0.3 at the end can only come from a request that
    // has started.
    Time::SetTimeScale(1.0f);
    // A new component takes requests again.
    engine::GameObject::Create("SlowMotion2")->AddComponent<SlowMotionController1>();
    SlowMotionController1::AddSlowMotion(0.5f, 0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
}

}  // namespace
