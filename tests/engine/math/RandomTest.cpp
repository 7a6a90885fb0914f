/*
 * Pins down the engine's random draws: repeatability from a seed or a saved state, the bounds of
 * the int and float ranges, and the shape and spread of the geometric draws. The generator is
 * reached through static calls and its state is shared by the tests, so each one seeds it with
 * InitState before drawing. The statistical checks therefore see a fixed sequence and do not vary
 * from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"

using engine::Random;
using engine::Vector3;

namespace {

std::vector<float> Draw(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(Random::value());
    return v;
}

TEST(Random, RepeatableAfterInitStateAndRestorableState) {
    Random::InitState(42);
    std::vector<float> first = Draw(20);
    Random::InitState(42);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(43);
    EXPECT_NE(Draw(20), first) << "another seed, another sequence";

    Random::InitState(7);
    // Moves past the fresh seed, so the state saved next lies in mid-sequence.
    Draw(5);
    Random::State saved = Random::state();
    std::vector<float> next = Draw(10);
    Random::SetState(saved);
    EXPECT_EQ(Draw(10), next);

    Random::SetState(Random::State{});
    std::vector<float> fromZero = Draw(4);
    EXPECT_NE(fromZero, std::vector<float>(4, 0.0f)) << "an all-zero state is not kept";
}

TEST(Random, IntRangeExcludesTheTopAndHandlesEmptyRanges) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = Random::Range(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        seen.insert(r);
    }
    // Only -2 to 2 are possible; after 2000 draws a missing value means a wrong bound, not bad
    // luck.
    EXPECT_EQ(seen.size(), 5u) << "every value in range appears";
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(0, 1), 0);
    std::vector<int> items(4);
    int r = Random::Range(0, items.size());  // mixed integer types still pick the int form
    EXPECT_LT(r, 4);
    // The span is 4,000,000,000 against an INT_MAX of 2,147,483,647, so the width cannot be
    // computed in a 32-bit int.
    int wide = Random::Range(-2000000000, 2000000000);
    EXPECT_GE(wide, -2000000000) << "no overflow on a span above INT_MAX";
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::InitState(3);
    // Each starts at the opposite end, so the draws pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float f = Random::Range(0.85, 1.15);  // double literals pick the float form
        ASSERT_GE(f, 0.85f);
        ASSERT_LE(f, 1.15f);
        float v = Random::value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    float reversed = Random::Range(5.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 5.0f);

    // The ends themselves: a state whose next draw is all ones gives exactly the top.
    Random::State s = Random::state();
    for (int i = 0; i < 200000; ++i) {
        // Saved before peeking at the bits, so SetState can rewind and Range consumes the very
        // draw just inspected.
        Random::State before = Random::state();
        uint32_t bits = Random::NextUInt() & 0x7FFFFFu;
        if (bits == 0x7FFFFFu || bits == 0) {
            Random::SetState(before);
            EXPECT_EQ(Random::Range(10.0f, 20.0f), bits ? 20.0f : 10.0f);
            break;
        }
    }
    Random::SetState(s);
}

TEST(Random, InsideUnitSphereDrawsTheDirectionBeforeTheRadiusWithEveryCompiler) {
    Random::InitState(11);
    // Replays by hand the order insideUnitSphere must keep. C++ leaves the evaluation order of a
    // product's operands unspecified, so drawing both within one expression could differ between
    // compilers.
    const Vector3 direction = Random::onUnitSphere();
    const float radius = std::cbrt(Random::value());
    Random::InitState(11);
    const Vector3 inside = Random::insideUnitSphere();
    EXPECT_NEAR(inside.x, direction.x * radius, 1e-6f);
    EXPECT_NEAR(inside.y, direction.y * radius, 1e-6f);
    EXPECT_NEAR(inside.z, direction.z * radius, 1e-6f);
}

TEST(Random, GeometricDrawsStayInTheirShapes) {
    Random::InitState(9);
    Vector3 sum(0);
    for (int i = 0; i < 4000; ++i) {
        Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(engine::Magnitude(on), 1.0f, 1e-5f);
        sum += on;
        ASSERT_LE(engine::Magnitude(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_LE(engine::Magnitude(Random::insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-5f);
    }
    // The mean of 4000 random unit vectors is about 1 / sqrt(4000) = 0.016 long, well under the
    // limit.
    EXPECT_LT(engine::Magnitude(sum / 4000.0f), 0.05f) << "directions spread evenly";
    float inner = 0;
    for (int i = 0; i < 4000; ++i)
        inner += engine::Magnitude(Random::insideUnitSphere()) < 0.5f ? 1.0f : 0.0f;
    // 0.5 cubed is 0.125. A radius drawn without the cube root would give about 0.5 here.
    EXPECT_NEAR(inner / 4000.0f, 0.125f, 0.03f) << "uniform in volume: an eighth lies within half the radius";
}

}  // namespace
