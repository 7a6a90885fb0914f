/*
 * Checks the scalar helpers: angles, interpolation, rounding, powers of two, approximate equality,
 * damping and noise. Simple functions are listed in tables of computed and expected values, while
 * damping is run frame by frame, since its behaviour shows only over many calls that share a
 * velocity variable. One test needs a test world, because damping without an explicit step takes
 * it from the engine clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace Mathf = engine::Mathf;

namespace {

// The actual value is computed while the table is being built, so the text is the only trace of
// which call produced it.
struct Case {
    std::string what;
    float actual;
    float expected;
};

void ExpectAll(const std::vector<Case>& cases, float tolerance = 1e-4f) {
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, tolerance) << c.what;
}

TEST(Mathf, AngleHelpersWrapTheShortWayRound) {
    // Differences lie above -180 and up to 180, so a half turn comes out as +180 from either side.
    // Results of stepping and blending are not wrapped: LerpAngle(350, 10, 0.5) is 350 + 10 = 360,
    // not 0. A step that reaches the target returns it as passed in, hence 10 rather than 370.
    // PingPong repeats every two lengths, so -0.25 counts as 1.75 and folds back to 0.25.
    ExpectAll({
        {"DeltaAngle(0, 90)", Mathf::DeltaAngle(0, 90), 90},
        {"DeltaAngle(0, 270)", Mathf::DeltaAngle(0, 270), -90},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0, -180), 180},
        {"DeltaAngle(720, 30)", Mathf::DeltaAngle(720, 30), 30},
        {"DeltaAngle(-30, 1050)", Mathf::DeltaAngle(-30, 1050), 0},
        {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle(350, 10, 30)", Mathf::MoveTowardsAngle(350, 10, 30), 10},
        {"MoveTowardsAngle(10, 350, 5)", Mathf::MoveTowardsAngle(10, 350, 5), 5},
        {"MoveTowardsAngle(0, 720, 5) is already there", Mathf::MoveTowardsAngle(0, 720, 5), 720},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle(10, 350, 0.5)", Mathf::LerpAngle(10, 350, 0.5f), 0},
        {"LerpAngle(0, 90, 2) clamps t", Mathf::LerpAngle(0, 90, 2), 90},
        {"Repeat(370, 360)", Mathf::Repeat(370, 360), 10},
        {"Repeat(-10, 360)", Mathf::Repeat(-10, 360), 350},
        {"Repeat(-0.25, 1)", Mathf::Repeat(-0.25f, 1), 0.75f},
        {"Repeat(3, 1)", Mathf::Repeat(3, 1), 0},
        {"Repeat(5, 0) instead of NaN", Mathf::Repeat(5, 0), 0},
        {"PingPong(0.5, 1)", Mathf::PingPong(0.5f, 1), 0.5f},
        {"PingPong(1.5, 1)", Mathf::PingPong(1.5f, 1), 0.5f},
        {"PingPong(2.25, 1)", Mathf::PingPong(2.25f, 1), 0.25f},
        {"PingPong(-0.25, 1)", Mathf::PingPong(-0.25f, 1), 0.25f},
        {"PingPong(3, 2)", Mathf::PingPong(3, 2), 1},
    });
}

TEST(Mathf, InterpolationAndStepping) {
    // InverseLerp also accepts a falling range, and an empty one gives 0 instead of dividing by
    // zero. SmoothStep at 0.25 is (3 * 0.0625 - 2 * 0.015625) * 10 = 1.5625. Sign has no zero
    // result: 0 counts as positive.
    ExpectAll({
        {"Lerp(10, 20, 0.25)", Mathf::Lerp(10, 20, 0.25f), 12.5f},
        {"Lerp(10, 20, -1) clamps", Mathf::Lerp(10, 20, -1), 10},
        {"Lerp(10, 20, 2) clamps", Mathf::Lerp(10, 20, 2), 20},
        {"LerpUnclamped(10, 20, 2)", Mathf::LerpUnclamped(10, 20, 2), 30},
        {"InverseLerp(10, 20, 15)", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp(20, 10, 15)", Mathf::InverseLerp(20, 10, 15), 0.5f},
        {"InverseLerp(10, 20, 30) clamps", Mathf::InverseLerp(10, 20, 30), 1},
        {"InverseLerp(5, 5, 5)", Mathf::InverseLerp(5, 5, 5), 0},
        {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards(10, 0, 3)", Mathf::MoveTowards(10, 0, 3), 7},
        {"MoveTowards(0, 10, 20) stops at target", Mathf::MoveTowards(0, 10, 20), 10},
        {"SmoothStep(0, 10, 0.5)", Mathf::SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {"SmoothStep(0, 10, 3) clamps", Mathf::SmoothStep(0, 10, 3), 10},
        {"Clamp(5, 0, 3)", Mathf::Clamp(5.0f, 0, 3), 3},
        {"Clamp(-5, 0, 3)", Mathf::Clamp(-5.0f, 0, 3), 0},
        {"Clamp01(0.3)", Mathf::Clamp01(0.3f), 0.3f},
        {"Sign(0)", Mathf::Sign(0), 1},
        {"Sign(-2)", Mathf::Sign(-2), -1},
    });
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_NEAR(Mathf::Rad2Deg, 57.29578f, 1e-4f);
    EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2, 1e-6f);
}

TEST(Mathf, RoundingHalvesGoToEven) {
    struct R {
        float in;
        int round, floor, ceil;
    };
    // The two halves 2.5 and 3.5 tell even rounding from rounding up: they go to 2 and 4. The
    // negative rows tell floor from a plain cast, which would turn -2.5 into -2.
    for (R r : std::vector<R>{{2.5f, 2, 2, 3},
                              {3.5f, 4, 3, 4},
                              {-2.5f, -2, -3, -2},
                              {2.6f, 3, 2, 3},
                              {-0.5f, 0, -1, 0},
                              {0.0f, 0, 0, 0}}) {
        EXPECT_EQ(Mathf::RoundToInt(r.in), r.round) << r.in;
        // A negative zero from -0.5 would pass as well, since it compares equal to 0.
        EXPECT_EQ(Mathf::Round(r.in), static_cast<float>(r.round)) << r.in;
        EXPECT_EQ(Mathf::FloorToInt(r.in), r.floor) << r.in;
        EXPECT_EQ(Mathf::CeilToInt(r.in), r.ceil) << r.in;
    }
}

TEST(Mathf, PowersOfTwo) {
    struct P {
        int in, next, closest;
    };
    // Zero and negative input give 0. Closest goes by distance: 5 is 1 from 4 and 3 from 8, while
    // 100 is 36 from 64 and 28 from 128.
    for (P p : std::vector<P>{
             {0, 0, 0}, {-3, 0, 0}, {1, 1, 1}, {5, 8, 4}, {7, 8, 8}, {64, 64, 64}, {100, 128, 128}}) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(p.in), p.next) << p.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(p.in), p.closest) << p.in;
    }
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // Zero needs its own check, as it would pass the bare bit test n & (n - 1) == 0.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
    struct A {
        float a, b;
        bool equal;
    };
    // The margin grows with the values: at a million a difference of 0.5 is still equal and 2 is
    // not, while at 1 even 0.00001 is too much. Next to zero only the tiniest float passes; 1e-30
    // already counts as different.
    for (A c : std::vector<A>{{1.0f, 1.0f + 1e-7f, true},
                              {1.0f, 1.00001f, false},
                              {1e6f, 1e6f + 0.5f, true},
                              {1e6f, 1e6f + 2.0f, false},
                              {0.0f, 1e-45f, true},
                              {0.0f, 1e-30f, false},
                              {-1.0f, 1.0f, false}}) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndSettles) {
    // SmoothDamp reads the velocity and writes it back, so v must be carried from frame to frame,
    // and a fresh run has to start it at 0.
    float x = 0.0f, v = 0.0f, previous = 0.0f;
    // 180 frames of 1/60 s are 3 s, ten times the smooth time, which leaves ample time to settle.
    for (int i = 0; i < 180; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f) << "frame " << i;
        ASSERT_GE(x, previous) << "frame " << i;
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 1e-2f);

    // Fast enough to pass the target in one step: it lands on it and stops.
    v = 100.0f;
    // At speed 100 the 0.01 left to go is covered well within the 0.1 s step. The velocity must be
    // cleared too, or the next call would carry on past the target.
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, v, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(v, 0.0f);

    // At the target with no time passing: stays, with no NaN from a zero step.
    v = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, v, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(Mathf, SmoothDampIsLimitedByMaxSpeed) {
    // The target used below is so far away that the speed limit, not the distance, governs each
    // frame.
    const float dt = 1.0f / 60.0f, maxSpeed = 5.0f;
    float x = 0.0f, v = 0.0f;
    for (int i = 0; i < 120; ++i) {
        float before = x;
        x = Mathf::SmoothDamp(x, 1000.0f, v, 0.3f, maxSpeed, dt);
        // The factor 1.001 allows for rounding in the subtraction.
        ASSERT_LE(x - before, maxSpeed * dt * 1.001f) << "frame " << i;
    }
    // 120 frames make 2 s, so speed 5 covers 10 units at most; more than 5 shows that the limit
    // does not slow it far below that.
    EXPECT_GT(x, 5.0f) << "it does move at close to maxSpeed";
    EXPECT_LE(x, 10.0f);

    // Tiny smoothTime is raised to 1e-4 rather than dividing by zero.
    v = 0.0f;
    float y = Mathf::SmoothDamp(0.0f, 1.0f, v, 0.0f, Mathf::Infinity, dt);
    EXPECT_TRUE(std::isfinite(y));
    // One frame is over a hundred times the raised smooth time, so a single call all but arrives.
    EXPECT_NEAR(y, 1.0f, 1e-3f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
    float a = 350.0f, v = 0.0f;
    for (int i = 0; i < 240; ++i) {
        float next = Mathf::SmoothDampAngle(a, 10.0f, v, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The short way is up through 360, so the angle may not drop from one frame to the next.
        ASSERT_GE(next, a) << "frame " << i;
        a = next;
    }
    // The value ends near 370, not 10, so the two are compared as angles.
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-2f);
    // Rules out an extra full turn, which the angle comparison would not notice.
    EXPECT_LT(a, 371.0f);
}

TEST(Mathf, SmoothDampWithoutDeltaTimeReadsTheWorldClock) {
    test::TestWorld tw;
    tw.Frame(0.05);
    // Fatal, since the comparisons below mean nothing unless the clock really holds this step.
    ASSERT_NEAR(engine::Time::deltaTime(), 0.05f, 1e-6f);
    // Each call gets its own velocity: sharing one would let the first call change the second's
    // starting state.
    float v1 = 0.0f, v2 = 0.0f;
    float viaClock = Mathf::SmoothDamp(0.0f, 10.0f, v1, 0.3f);
    float explicitStep = Mathf::SmoothDamp(0.0f, 10.0f, v2, 0.3f, Mathf::Infinity, 0.05f);
    EXPECT_EQ(viaClock, explicitStep);
    EXPECT_EQ(v1, v2);
    float w1 = 0.0f, w2 = 0.0f;
    EXPECT_EQ(Mathf::SmoothDampAngle(350.0f, 10.0f, w1, 0.3f),
              Mathf::SmoothDampAngle(350.0f, 10.0f, w2, 0.3f, Mathf::Infinity, 0.05f));
}

TEST(Mathf, PerlinNoiseIsSmoothRepeatableAndInRange) {
    // Both start at the opposite end of the range, so the first samples replace them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The steps are uneven fractions, so samples fall at many places inside the cells; x
            // runs from -13 to about 14.3 and so covers negative input too.
            float x = i * 0.137f - 13.0f, y = j * 0.091f + 2.0f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f) << "continuous at " << x << ", " << y;
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    // A constant function would pass the range and continuity checks; this demands real variation.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_EQ(Mathf::PerlinNoise(3.3f, -7.1f), Mathf::PerlinNoise(3.3f, -7.1f));
    // Zero noise maps to the middle of the 0 to 1 range, so whole-number coordinates give exactly
    // 0.5.
    EXPECT_EQ(Mathf::PerlinNoise(4.0f, 9.0f), 0.5f) << "gradient noise is zero on the lattice";
    // Infinity has no fractional part to work with; the result is the neutral middle, not NaN.
    EXPECT_EQ(Mathf::PerlinNoise(INFINITY, 0.0f), 0.5f);
}

}  // namespace
