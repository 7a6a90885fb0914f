/*
 * Steps animated lerps frame by frame on a test world and checks their state, progress and value
 * after known frame counts. A test starts a run with AnimateIn or AnimateOut, then advances the
 * clock and calls Update itself, as these lerps are plain objects outside the scene. The fixture
 * fixes the range at 10 to 20 and records the announced states, so a test can check their order as
 * well as the last one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/foundation/AnimatedLerp.h"
#include "tests/support/TestWorld.h"

using namespace game;
using State = AnimatedLerpState;

namespace {

struct LerpFixture : ::testing::Test {
    test::TestWorld tw;
    AnimatedLerpFloatSimple lerp;
    std::vector<State> events;
    // 0.3 s = 18 frames; start 10, end 20.
    LerpFixture() {
        lerp._animationCurveInstance._start = 10.0f;
        lerp._animationCurveInstance._end = 20.0f;
        lerp.onAnimationStateChanged.AddListener([this](State s) { events.push_back(s); });
    }
    // The clock moves before the update, so n calls advance a run by n frames: 9 of 18 gives 0.5
    // and the value 10 + 0.5 × 10 = 15.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            tw.Frame();
            lerp.Update();
        }
    }
    float value() { return lerp.animationCurveInstance().currentValue(); }
};

TEST_F(LerpFixture, StateTableWithContinuousReversal) {
    lerp.AnimateIn();
    EXPECT_EQ(lerp.state(), State::AnimatingIn);
    EXPECT_TRUE(lerp.isPlaying());
    Frames(9);
    EXPECT_NEAR(lerp.t(), 0.5f, 1e-4f);
    EXPECT_NEAR(value(), 15.0f, 1e-3f);

    lerp.AnimateIn();  // the same direction again starts over
    Frames(1);
    // Continuing instead of starting over would give 10/18, about 0.56.
    EXPECT_NEAR(lerp.t(), 1.0f / 18.0f, 1e-4f);

    lerp.AnimateOut();  // a reversal continues from the current t, downwards
    // One frame down from 1/18 reaches 0, so the same update also ends the run.
    Frames(1);
    EXPECT_NEAR(lerp.t(), 0.0f, 1e-4f);
    EXPECT_EQ(lerp.state(), State::AnimatedOut);
    EXPECT_NEAR(value(), 10.0f, 1e-4f);

    lerp.AnimateIn();
    Frames(19);  // 18 frames of 1/60 s are 0.3 s, give or take float rounding
    EXPECT_EQ(lerp.state(), State::AnimatedIn);
    EXPECT_NEAR(value(), 20.0f, 1e-4f);
    Frames(5);  // idle: nothing changes
    EXPECT_EQ(lerp.state(), State::AnimatedIn);

    lerp.AnimateOut();  // from AnimatedIn: out from t = 1
    Frames(1);
    EXPECT_NEAR(lerp.t(), 1.0f - 1.0f / 18.0f, 1e-4f);

    EXPECT_EQ(events, (std::vector<State>{State::AnimatingIn, State::AnimatingIn, State::AnimatingOut,
                                          State::AnimatedOut, State::AnimatingIn, State::AnimatedIn,
                                          State::AnimatingOut}))
        << "every assignment is raised, also AnimatingIn over AnimatingIn";
}

TEST_F(LerpFixture, ReversalAtTwoTenthsContinuesSmoothly) {
    lerp.SetDuration(0.5f);  // 30 frames
    lerp.AnimateIn();
    Frames(6);
    ASSERT_NEAR(lerp.t(), 0.2f, 1e-4f);
    lerp.AnimateOut();
    lerp.Update();  // same frame: no jump
    EXPECT_NEAR(lerp.t(), 0.2f, 1e-4f);
    // Three of 30 frames take 0.1 off the 0.2 reached.
    Frames(3);
    EXPECT_NEAR(lerp.t(), 0.1f, 1e-4f);
}

TEST_F(LerpFixture, ClockKindDurationZeroAndOvershootingCurve) {
    // Game time stands still while paused; real time does not.
    lerp._timeKind = TimeKind::Scaled;
    engine::Time::SetTimeScale(0.0f);
    lerp.AnimateIn();
    Frames(30);
    EXPECT_EQ(lerp.state(), State::AnimatingIn);
    EXPECT_FLOAT_EQ(lerp.t(), 0.0f);
    lerp._timeKind = TimeKind::Unscaled;
    lerp.AnimateOut();
    lerp.AnimateIn();
    // The time scale is still 0, so finishing here shows that the unscaled clock drives the run.
    Frames(19);
    EXPECT_EQ(lerp.state(), State::AnimatedIn);

    // A duration of 0 ends in the first update instead of dividing by zero.
    lerp.SetDuration(0.0f);
    lerp.AnimateOut();
    // No frame passes before this update, so the run has to end on zero elapsed time.
    lerp.Update();
    EXPECT_EQ(lerp.state(), State::AnimatedOut);
    EXPECT_FLOAT_EQ(value(), 10.0f);

    // A curve that overshoots 1 still stops at the end value.
    lerp.SetDuration(0.3f);
    // At half time this curve alone would give 10 + 1.6 × 10 = 26, and at its end 22; both are
    // held at 20.
    lerp._animationCurveInstance._animationCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1.6f}, {1, 1.2f}});
    lerp.AnimateIn();
    Frames(9);
    EXPECT_NEAR(value(), 20.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(value(), 20.0f, 1e-4f);

    lerp._timeKind = static_cast<TimeKind>(5);
    // An unknown clock kind is rejected when the run starts, before any update.
    EXPECT_THROW(lerp.AnimateIn(), std::out_of_range);
}

TEST(AnimatedLerpVector3, DrivesEveryInstanceInOrder) {
    test::TestWorld tw;
    AnimatedLerpVector3 lerp;
    lerp._animationCurveInstances.resize(2);
    lerp._animationCurveInstances[0]._end = {1, 0, 0};
    lerp._animationCurveInstances[1]._start = {0, 2, 0};
    lerp._animationCurveInstances[1]._end = {0, 4, 0};
    lerp.AnimateIn();
    for (int i = 0; i < 9; ++i) {
        tw.Frame();
        lerp.Update();
    }
    // Halfway, the first instance is at 0.5 between 0 and 1, the second at 2 + 0.5 × 2 = 3.
    EXPECT_NEAR(lerp._animationCurveInstances[0].currentValue().x, 0.5f, 1e-4f);
    EXPECT_NEAR(lerp._animationCurveInstances[1].currentValue().y, 3.0f, 1e-4f);
}

}  // namespace
