/*
 * Checks quaternion helpers: angle, equality, inverse, blending, stepping and the rotation from
 * one direction to another. Most results are compared by their effect on the axes, because q and
 * -q are the same rotation and a helper may return either. Exact comparison is kept for the cases
 * that must hand back the target or the identity itself. Rotations are mostly about the y axis,
 * where the expected angles can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace engine;
using mathtest::ExpectSameRotation;
using mathtest::ExpectVecNear;

namespace {

TEST(QuaternionMath, AngleAndEquality) {
    struct A {
        Quaternion a, b;
        float angle;
    };
    // The angle is the shortest turn between the two, so 170 and -170 are 20 apart rather than
    // 340. In the last row the two quaternions have a dot product of 0, which makes a half turn.
    for (const A& c : std::vector<A>{{QuaternionIdentity(), Euler(0, 90, 0), 90},
                                     {Euler(0, 10, 0), Euler(0, -20, 0), 30},
                                     {Euler(0, 170, 0), Euler(0, -170, 0), 20},
                                     {Euler(30, 40, 50), Euler(30, 40, 50), 0},
                                     {Euler(0, 0, 0), Euler(0, 360, 0), 0},  // q and -q
                                     {Euler(90, 0, 0), Euler(0, 180, 0), 180}}) {
        EXPECT_NEAR(Angle(c.a, c.b), c.angle, 2e-2f) << c.angle;
        // The expected angle doubles as the expected equality: only the rows with 0 may compare
        // equal.
        EXPECT_EQ(QuaternionsEqual(c.a, c.b), c.angle == 0) << c.angle;
    }
    EXPECT_EQ(Angle(Euler(0, 1e-3f, 0), QuaternionIdentity()), 0.0f) << "within the equality margin it is 0";
    EXPECT_FALSE(QuaternionsEqual(Euler(0, 0.2f, 0), QuaternionIdentity()));
}

TEST(QuaternionMath, InverseNormalizeAndDot) {
    Quaternion q = Euler(20, 75, -40);
    ExpectSameRotation(q * Inverse(q), QuaternionIdentity(), "q * inverse(q)");
    // The inverse of 3q has a third of the length, so the trailing factor 3 brings the product
    // back to unit length. A mere conjugate would leave it nine times too long.
    ExpectSameRotation(Inverse(q * 3.0f) * q * 3.0f, QuaternionIdentity(), "inverse of a scaled quaternion");
    EXPECT_NEAR(glm::length(Normalize(q * 5.0f)), 1.0f, 1e-6f);
    EXPECT_EQ(Normalize(Quaternion(0, 0, 0, 0)), QuaternionIdentity()) << "zero gives the identity, not NaN";
    EXPECT_NEAR(Dot(q, q), 1.0f, 1e-6f);
    // Dot keeps the sign, so q and -q give -1 although they are the same rotation; code that
    // compares rotations has to allow for that.
    EXPECT_NEAR(Dot(q, -q), -1.0f, 1e-6f);
}

TEST(QuaternionMath, SlerpAndLerpTakeTheShortArc) {
    // 350 degrees is the same as -10, so the short arc is 20 degrees and its middle is 0.
    // Averaging the angles would give 180.
    Quaternion a = Euler(0, 10, 0), b = Euler(0, 350, 0);
    ExpectSameRotation(Slerp(a, b, 0.5f), QuaternionIdentity(), "Slerp through 0, not 180");
    ExpectSameRotation(Slerp(a, -b, 0.5f), QuaternionIdentity(), "sign of b does not matter");
    ExpectSameRotation(Lerp(a, b, 0.5f), QuaternionIdentity(), "Lerp through 0");
    // A quarter of 90 is 22.5. A normalised straight blend would give about 21.6, so this tells
    // the two methods apart.
    ExpectSameRotation(Slerp(QuaternionIdentity(), Euler(0, 90, 0), 0.25f), Euler(0, 22.5f, 0), "even speed");
    ExpectSameRotation(Slerp(QuaternionIdentity(), Euler(0, 90, 0), 3), Euler(0, 90, 0), "clamped");
    ExpectSameRotation(SlerpUnclamped(QuaternionIdentity(), Euler(0, 90, 0), 1.5f), Euler(0, 135, 0),
                       "unclamped overshoots");
    // Nearly equal inputs bring the sine that Slerp normally divides by close to zero; the result
    // must stay usable.
    ExpectSameRotation(Slerp(Euler(0, 30, 0), Euler(0, 30.0001f, 0), 0.5f), Euler(0, 30, 0), "nearly equal");
    // A straight blend cuts inside the unit sphere, so the result has to be brought back to length
    // 1.
    EXPECT_NEAR(glm::length(LerpUnclamped(QuaternionIdentity(), Euler(0, 90, 0), 0.3f)), 1.0f, 1e-6f);
    ExpectSameRotation(Lerp(QuaternionIdentity(), Euler(0, 90, 0), -1), QuaternionIdentity(), "Lerp clamps");
}

TEST(QuaternionMath, RotateTowardsStepsAndStopsAtTheTarget) {
    Quaternion from = QuaternionIdentity(), to = Euler(0, 90, 0);
    ExpectSameRotation(RotateTowards(from, to, 30), Euler(0, 30, 0), "one step");
    Quaternion q = from;
    int steps = 0;
    // The limit of 100 turns a rotation that does not arrive into a failed check instead of an
    // endless loop.
    while (!QuaternionsEqual(q, to) && steps < 100) {
        q = RotateTowards(q, to, 25);
        ++steps;
    }
    EXPECT_EQ(steps, 4) << "25 + 25 + 25 + 15";
    // Component by component, with no tolerance: the last step has 15 degrees left, less than the
    // 25 allowed, and must return the target itself.
    EXPECT_EQ(q, to) << "lands exactly on the target";
    EXPECT_EQ(RotateTowards(to, to, 5), to);
    ExpectSameRotation(RotateTowards(Euler(0, 10, 0), Euler(0, -10, 0), 5), Euler(0, 5, 0),
                       "short way round");
    ExpectSameRotation(RotateTowards(from, to, -10), Euler(0, -10, 0), "negative turns away");
}

TEST(QuaternionMath, FromToRotation) {
    struct F {
        Vector3 from, to;
    };
    // Lengths vary on purpose, as only direction counts. Opposite directions have a zero cross
    // product and so no unique axis; any axis at right angles will do, and the check asks only
    // where the first direction ends up.
    for (const F& c : std::vector<F>{{vec3::forward, vec3::right},
                                     {vec3::up, Vector3(1, 1, 0)},
                                     {Vector3(2, 0, 0), Vector3(0, 0, -5)},
                                     {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
                                     {vec3::forward, vec3::back},
                                     {vec3::right, vec3::left},
                                     {Vector3(1, 1, 1), Vector3(-1, -1, -1)},
                                     {vec3::up, vec3::up * 4.0f}}) {
        Quaternion q = FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectVecNear(q * glm::normalize(c.from), glm::normalize(c.to), "FromToRotation");
    }
    // The shortest arc: the axis at right angles to both is left alone.
    ExpectVecNear(FromToRotation(vec3::forward, vec3::right) * vec3::up, vec3::up, "axis kept");
    // A zero vector has no direction to turn from, so nothing is rotated.
    EXPECT_EQ(FromToRotation(vec3::zero, vec3::up), QuaternionIdentity());
}

}  // namespace
