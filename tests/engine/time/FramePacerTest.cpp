// The window's frame pacing on a scripted clock: each frame's work advances the clock by
// what the frame took, and the pacer's sleeps advance it by what was asked (plus any
// overshoot the sleeper is given).

#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScriptedClock {
    double now = 0.0;
    double overshoot = 0.0;  ///< seconds every sleep lasts beyond what was asked
    std::vector<double> sleeps;
    engine::FramePacer pacer{[this] { return now; },
                             [this](double s) {
                                 sleeps.push_back(s);
                                 now += s + overshoot;
                             }};

    /// Runs frames of `work` seconds each (the swap included) and shows them.
    void Frames(int count, double work, int target, int swapInterval, int refresh) {
        for (int i = 0; i < count; ++i) {
            now += work;
            pacer.FrameShown(target, swapInterval, refresh);
        }
    }
};

TEST(FramePacer, SleepsOutTheRestOfEachFrameAtTheTargetRate) {
    struct Case {
        int target, swapInterval, refresh;
        double work, expectedSleep;
    };
    const Case cases[] = {
        {60, 0, 60, 0.002, 1.0 / 60 - 0.002},    // the options' 60 FPS, no vertical sync
        {30, 0, 60, 0.002, 1.0 / 30 - 0.002},    // 30 FPS
        {120, 0, 60, 0.002, 1.0 / 120 - 0.002},  // "Unlimited" is 120
        {-1, 0, 75, 0.002, 1.0 / 75 - 0.002},    // no target set: the display's refresh
        {-1, 0, 0, 0.002, 1.0 / 60 - 0.002},     // a display that does not say: 60 Hz
        {60, 0, 60, 0.020, 0.0},                 // a frame slower than the target is not slowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << ", work " << c.work * 1000 << " ms");
        ScriptedClock clock;
        clock.Frames(1, 0.0, c.target, c.swapInterval, c.refresh);  // begins the schedule
        clock.Frames(10, c.work, c.target, c.swapInterval, c.refresh);
        if (c.expectedSleep == 0.0) {
            EXPECT_TRUE(clock.sleeps.empty());
            continue;
        }
        ASSERT_EQ(clock.sleeps.size(), 10u);
        for (double s : clock.sleeps) EXPECT_NEAR(s, c.expectedSleep, 1e-9);
        EXPECT_NEAR(clock.now, 10.0 / (c.target > 0 ? c.target : (c.refresh > 0 ? c.refresh : 60)), 1e-9);
    }
}

TEST(FramePacer, ASleepThatOvershootsIsMadeUpSoTheRateHolds) {
    ScriptedClock clock;
    clock.overshoot = 0.001;
    clock.Frames(1, 0.0, 60, 0, 60);
    clock.Frames(600, 0.002, 60, 0, 60);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60 - 0.002, 1e-9);
    EXPECT_NEAR(clock.sleeps[1], 1.0 / 60 - 0.003, 1e-9) << "the first sleep's overshoot comes off";
    // Ten seconds of frames last ten seconds, give or take the last overshoot.
    EXPECT_NEAR(clock.now, 10.0, 0.0011);
}

TEST(FramePacer, AFrameThatOverranByMoreThanAFrameStartsANewScheduleInsteadOfRacing) {
    ScriptedClock clock;
    clock.Frames(1, 0.0, 60, 0, 60);
    clock.Frames(3, 0.002, 60, 0, 60);
    clock.Frames(1, 0.5, 60, 0, 60);  // a stall (a scene load)
    clock.sleeps.clear();
    clock.Frames(5, 0.002, 60, 0, 60);
    ASSERT_EQ(clock.sleeps.size(), 5u);
    for (double s : clock.sleeps) EXPECT_NEAR(s, 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, ASwapThatWaitsForTheDisplayPacesAndOneThatDoesNotIsMadeUpBySleeping) {
    // The swap waits: each frame lasts the refresh period, and nothing is slept.
    ScriptedClock waiting;
    waiting.Frames(1, 0.0, 60, 1, 60);
    waiting.Frames(120, 1.0 / 60, 60, 1, 60);
    EXPECT_TRUE(waiting.sleeps.empty());
    EXPECT_TRUE(waiting.pacer.displayPaced());

    // Vertical sync asked, but the swap returns at once (a virtual display): frames still come
    // at the target rate over a run, an unslept probe frame now and then included.
    ScriptedClock ignored;
    ignored.Frames(1, 0.0, 60, 1, 60);
    ignored.Frames(600, 0.002, 60, 1, 60);
    EXPECT_FALSE(ignored.pacer.displayPaced());
    EXPECT_GT(ignored.sleeps.size(), 500u);
    EXPECT_NEAR(ignored.now, 10.0, 1.0 / 60);

    // 30 FPS asked, but the driver waits one refresh instead of two: slept to 30 all the same.
    ScriptedClock fallback;
    fallback.Frames(1, 0.0, 30, 1, 60);
    fallback.Frames(300, 1.0 / 60, 30, 1, 60);
    EXPECT_FALSE(fallback.pacer.displayPaced());
    EXPECT_NEAR(fallback.now, 10.0, 1.0 / 30);

    // A swap that starts waiting later (the display came back) is noticed at the next probe.
    ignored.sleeps.clear();
    ignored.Frames(60, 1.0 / 60, 60, 1, 60);
    EXPECT_TRUE(ignored.pacer.displayPaced());
    EXPECT_LT(ignored.sleeps.size(), 31u);
}

}  // namespace
