/*
 * Checks the free vector functions, in 2D and 3D forms, against values worked out by hand. Much of
 * it concerns degenerate input: zero or tiny vectors, parallel or opposite directions and steps
 * beyond the target must give defined results and not NaN. Angle and SignedAngle work in degrees,
 * whereas RotateTowards takes radians. Where a result is compared exactly, the inputs are whole
 * numbers with whole lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace engine;
using mathtest::ExpectVecNear;

namespace {

TEST(VectorMath, NormalizeIsNeverNaN) {
    ExpectVecNear(Normalize(Vector3(3, 0, 4)), {0.6f, 0, 0.8f}, "3-4-5");
    ExpectVecNear(Normalize(Vector3(1e-6f, 0, 0)), vec3::zero, "below 1e-5 gives zero");
    ExpectVecNear(Normalize(vec3::zero), vec3::zero, "zero");
    // Twice the threshold must give a full unit vector, with no fading in between zero and one.
    ExpectVecNear(Normalize(Vector3(2e-5f, 0, 0)), vec3::right, "just above the threshold");
    ExpectVecNear(Normalize(Vector2(0, -7)), {0, -1}, "2D");
    ExpectVecNear(Normalize(Vector2(0)), {0, 0}, "2D zero");
    // 4 + 9 + 36 = 49, whose root is exactly 7, so plain equality holds. The 3D Distance below has
    // the same differences of 2, 3 and 6.
    EXPECT_EQ(Magnitude(Vector3(2, 3, 6)), 7.0f);
    EXPECT_EQ(SqrMagnitude(Vector3(2, 3, 6)), 49.0f);
    EXPECT_EQ(Distance(Vector3(1, 1, 1), Vector3(3, 4, 7)), 7.0f);
    EXPECT_EQ(Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
}

TEST(VectorMath, AnglesInDegrees) {
    struct A {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // The sign follows from x to measured against the axis: forward x right is up, hence +90, and
    // left gives -90. Forward and back have a zero cross product, and the row settles that case as
    // +180. The 1e-16 vector counts as having no direction, so its angle is 0 although it is
    // perpendicular to up.
    for (const A& c : std::vector<A>{{vec3::forward, vec3::right, 90, 90},
                                     {vec3::forward, vec3::left, 90, -90},
                                     {vec3::forward, Vector3(1, 0, 1), 45, 45},
                                     {vec3::forward, vec3::back, 180, 180},
                                     {vec3::forward, vec3::forward * 3.0f, 0, 0},
                                     {vec3::zero, vec3::right, 0, 0},
                                     {Vector3(1e-16f, 0, 0), vec3::up, 0, 0}}) {
        EXPECT_NEAR(Angle(c.from, c.to), c.angle, 1e-3f) << c.angle;
        EXPECT_NEAR(SignedAngle(c.from, c.to, vec3::up), c.signedAboutUp, 1e-3f) << c.angle;
    }
    // Nearly parallel: the cosine may round above 1, which must not give NaN.
    Vector3 a(0.3f, 0.5f, 0.7f);
    EXPECT_FALSE(std::isnan(Angle(a, a * 1.0000001f)));
    EXPECT_NEAR(Angle(Vector2(1, 0), Vector2(0, 1)), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90, 1e-4f) << "counter-clockwise is positive";
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90, 1e-4f);
}

TEST(VectorMath, ProjectionsReflectionsAndClamping) {
    // The dot product 8 over the squared length 4 is 2, and 2 * (0, 2, 0) is (0, 4, 0). Dividing
    // by the plain length would give 8.
    ExpectVecNear(Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), {0, 4, 0}, "Project onto a long normal");
    ExpectVecNear(Project(Vector3(3, 4, 5), vec3::zero), vec3::zero, "Project onto zero");
    ExpectVecNear(ProjectOnPlane(Vector3(3, 4, 5), vec3::up), {3, 0, 5}, "horizontal part");
    // v - 2 * dot * n with a dot of -1 is (1, -1, 0) + (0, 2, 0) = (1, 1, 0).
    ExpectVecNear(Reflect(Vector3(1, -1, 0), vec3::up), {1, 1, 0}, "bounce off the floor");
    ExpectVecNear(Reflect(Vector2(1, -1), Vector2(0, 1)), {1, 1}, "2D bounce");
    ExpectVecNear(ClampMagnitude(Vector3(0, 0, 10), 2), {0, 0, 2}, "long is shortened");
    ExpectVecNear(ClampMagnitude(Vector3(0, 1, 0), 2), {0, 1, 0}, "short is kept");
    // Length 10 is scaled by 5 / 10, which keeps the direction.
    ExpectVecNear(ClampMagnitude(Vector2(6, 8), 5), {3, 4}, "2D");
    ExpectVecNear(Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), {4, 10, 18}, "Scale");
    ExpectVecNear(Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), {1, 2, 3}, "Min");
    ExpectVecNear(Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), {4, 5, 6}, "Max");
    // The component formula is the usual one; no sign is flipped for the left-handed axes.
    ExpectVecNear(Cross(vec3::up, vec3::forward), vec3::right, "up x forward = right (as written)");
}

TEST(VectorMath, MoveTowardsAndLerp) {
    ExpectVecNear(MoveTowards(vec3::zero, Vector3(10, 0, 0), 3), {3, 0, 0}, "a step");
    ExpectVecNear(MoveTowards(vec3::zero, Vector3(10, 0, 0), 30), {10, 0, 0}, "stops at target");
    ExpectVecNear(MoveTowards(vec3::zero, Vector3(10, 0, 0), -2), {-2, 0, 0}, "negative moves away");
    ExpectVecNear(MoveTowards(Vector2(0, 0), Vector2(0, 4), 1), {0, 1}, "2D");
    // The distance is zero here, so a step divided by it would be NaN; the exact target must come
    // back.
    EXPECT_EQ(MoveTowards(Vector3(1, 2, 3), Vector3(1, 2, 3), 1), Vector3(1, 2, 3));
    ExpectVecNear(Lerp(vec3::zero, Vector3(2, 4, 6), 0.5f), {1, 2, 3}, "Lerp");
    ExpectVecNear(Lerp(vec3::zero, Vector3(2, 4, 6), 5), {2, 4, 6}, "Lerp clamps");
    ExpectVecNear(LerpUnclamped(vec3::zero, Vector3(2, 4, 6), 1.5f), {3, 6, 9}, "LerpUnclamped");
    ExpectVecNear(Lerp(Vector2(0, 0), Vector2(2, 4), -1), {0, 0}, "2D Lerp clamps");
}

TEST(VectorMath, SlerpTurnsDirectionAndBlendsLength) {
    // Sine and cosine of 45 degrees, the components of a unit vector halfway between two axes.
    const float h = std::sqrt(0.5f);
    ExpectVecNear(Slerp(vec3::forward, vec3::right, 0.5f), {h, 0, h}, "quarter turn halved");
    // Direction and length blend separately: 45 degrees round, and halfway from 1 to 3, which is
    // 2.
    ExpectVecNear(Slerp(vec3::forward, vec3::right * 3.0f, 0.5f), Vector3(h, 0, h) * 2.0f, "length blended");
    ExpectVecNear(Slerp(vec3::forward, vec3::right, 2), vec3::right, "clamped");
    // Twice the quarter turn from forward through right ends at back.
    ExpectVecNear(SlerpUnclamped(vec3::forward, vec3::right, 2), vec3::back, "unclamped goes on round");
    // Opposite vectors define no single plane to turn in, so the test fixes only the length and
    // the right angle to the start, not the axis.
    Vector3 half = Slerp(vec3::forward, vec3::back, 0.5f);
    EXPECT_NEAR(Magnitude(half), 1.0f, 1e-5f) << "opposite directions still turn, not through zero";
    EXPECT_NEAR(Dot(half, vec3::forward), 0.0f, 1e-5f);
    ExpectVecNear(Slerp(vec3::zero, Vector3(0, 2, 0), 0.5f), {0, 1, 0}, "from zero it is a lerp");
}

TEST(VectorMath, RotateTowardsTurnsByRadiansAndStepsTheLength) {
    const float quarter = Mathf::PI / 2;
    const float h = std::sqrt(0.5f);
    struct R {
        std::string what;
        Vector3 current, target;
        float maxRadians, maxMagnitude;
        Vector3 expected;
    };
    // Turn and length have separate limits. In the second row 10 radians more than covers the
    // quarter turn, while the length goes only from 1 to 2 on its way to 4. In the third, a step
    // of 1 from length 2 stops at the target's 2.5. A zero vector has no direction to turn, so the
    // last two rows move in a straight line by the length limit alone: 5 - 2 = 3.
    for (const R& c : std::vector<R>{
             {"half way keeps the length", vec3::forward, vec3::right * 4.0f, quarter / 2, 0, {h, 0, h}},
             {"whole way, length stepped", vec3::forward, vec3::right * 4.0f, 10, 1, {2, 0, 0}},
             {"length reached", vec3::forward * 2.0f, vec3::right * 2.5f, 10, 1, {2.5f, 0, 0}},
             {"shrinking", vec3::forward * 3.0f, vec3::forward, 1, 0.5f, {0, 0, 2.5f}},
             {"zero current moves straight", vec3::zero, Vector3(0, 0, 5), 1, 2, {0, 0, 2}},
             {"zero target moves straight", Vector3(0, 0, 5), vec3::zero, 1, 2, {0, 0, 3}},
         }) {
        ExpectVecNear(RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected, c.what);
    }
    // A length limit of 0 keeps the length at 1 while the direction still turns.
    Vector3 away = RotateTowards(vec3::forward, vec3::back, quarter, 0);
    EXPECT_NEAR(Dot(away, vec3::forward), 0.0f, 1e-5f) << "opposite: turns a quarter about some axis";
    EXPECT_NEAR(Magnitude(away), 1.0f, 1e-5f);
}

TEST(VectorMath, VectorsEqualIsSquaredDistanceBelow1e10) {
    // 5e-6 squared is 2.5e-11, below 1e-10; 2e-5 squared is 4e-10, above it. In plain distance the
    // border is 1e-5.
    EXPECT_TRUE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 5e-6f)));
    EXPECT_FALSE(VectorsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3 + 2e-5f)));
    EXPECT_TRUE(VectorsEqual(Vector2(1, 2), Vector2(1 + 5e-6f, 2)));
    EXPECT_FALSE(VectorsEqual(Vector2(1, 2), Vector2(1, 2.001f)));
}

}  // namespace
