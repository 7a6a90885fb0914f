/*
 * Checks how frame time becomes physics steps and how the game clock and the unscaled clock
 * advance. A parameterised test sets scale, step and cap, runs frames of a given length and
 * compares a component's step count with the expected one. A second test reads the clocks after
 * frames at different scales and tries out-of-range settings.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    float lastDelta = 0.0f;
    // Reads deltaTime during the step, because outside it the same call gives the frame's scaled
    // time.
    void OnPhysicsStep() override {
        ++steps;
        lastDelta = engine::Time::deltaTime();
    }
};

struct StepCase {
    // Real seconds per frame, before timeScale and the maximumDelta cap apply.
    double frame;
    float timeScale;
    float fixedStep;
    float maximumDelta;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, CountMatchesTheScaledTimeInWholeSteps) {
    const StepCase c = GetParam();
    test::TestWorld tw;
    engine::Time::SetTimeScale(c.timeScale);
    engine::Time::SetFixedDeltaTime(c.fixedStep);
    engine::Time::SetMaximumDeltaTime(c.maximumDelta);
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    // A frame of zero length starts the component without adding time that would shift the count.
    tw.Frame(0.0);  // start the behaviour
    tw.Frames(c.frames, c.frame);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // With no steps lastDelta was never written, so there is nothing to compare.
    if (c.expectedSteps > 0) EXPECT_FLOAT_EQ(counter->lastDelta, c.fixedStep) << "inside a step deltaTime is the step";
}

// Slow motion: 10 * 0.1 * 0.5 = 0.5 s, and 0.5 / 0.02 = 25 steps. The cap cuts a 1 s frame to 1/3
// s, which holds 16 whole steps. Leftover time carries over: three frames of 0.005 s give no step,
// the fourth completes 0.02.
INSTANTIATE_TEST_SUITE_P(
    FrameTimesAndScales, FixedSteps,
    ::testing::Values(StepCase{1.0 / 60, 1.0f, 0.02f, 0.333f, 60, 50},  // 60 fps, 50 Hz physics
                      StepCase{0.1, 1.0f, 0.02f, 0.333f, 10, 50},       // slow frames catch up
                      StepCase{0.1, 0.5f, 0.02f, 0.333f, 10, 25},       // slow motion
                      StepCase{0.1, 2.0f, 0.02f, 0.333f, 10, 100},      // fast forward
                      StepCase{1.0 / 60, 0.0f, 0.02f, 0.333f, 60, 0},   // paused: no steps
                      StepCase{1.0 / 60, 1.0f, 0.0f, 0.333f, 60, 0},    // step 0: no steps
                      StepCase{1.0, 1.0f, 0.02f, 1.0f / 3, 1, 16},      // capped by the largest frame step
                      StepCase{0.005, 1.0f, 0.02f, 0.333f, 3, 0},       // not yet a whole step
                      StepCase{0.005, 1.0f, 0.02f, 0.333f, 4, 1}));

TEST(Clocks, ScaledAndUnscaledAdvanceApartAndGameTimeIsPositiveInTheFirstFrame) {
    test::TestWorld tw;
    struct Reader : engine::Behaviour {
        // Negative means not read yet, so later frames don't overwrite the first value.
        float firstTime = -1.0f;
        void OnFrame() override {
            if (firstTime < 0) firstTime = engine::Time::time();
        }
    };
    auto* r = GameObject::Create("Reader")->AddComponent<Reader>();
    tw.Frame();
    EXPECT_GT(r->firstTime, 0.0f);
    engine::Time::SetTimeScale(0.5f);
    tw.Frames(60);
    // One frame at full speed, then 60 at half: 1/60 + 0.5 s. The unscaled clock counts all 61
    // frames in full.
    EXPECT_NEAR(engine::Time::time(), 1.0f / 60 + 0.5f, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledTime(), 61.0f / 60, 1e-4);
    EXPECT_NEAR(engine::Time::deltaTime(), 0.5f / 60, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 61);
    // A negative scale becomes 0, so game time can stop but not run backwards.
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A rate of 0 reads back as -1, the value for no target.
    engine::Application::SetTargetFrameRate(0);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
}

}  // namespace
