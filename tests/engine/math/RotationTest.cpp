/*
 * Checks conversions between quaternions and Euler angles in degrees, turns about an axis, and
 * look rotations. Results are compared by their effect on a vector or as whole rotations where
 * several sets of angles can describe the same turn, and as plain angles where one answer is
 * expected. The tables build a text for each case, so a failure names the input that caused it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace engine;
using mathtest::ExpectSameRotation;
using mathtest::ExpectVecNear;

namespace {

std::string Str(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Positive angles turn as in a left-handed frame: yaw 90 takes forward to right, pitch 90 takes
// forward down and roll 90 takes right to up. In the row {90, 0, 90}, roll first takes right to
// up, then pitch takes up to forward; the other order would end at up.
TEST(Rotation, EulerTurnsKnownVectors) {
    struct Turn {
        Vector3 euler, input, expected;
    };
    for (const Turn& c : std::vector<Turn>{
             {{0, 90, 0}, vec3::forward, vec3::right},
             {{0, -90, 0}, vec3::forward, vec3::left},
             {{0, 180, 0}, vec3::right, vec3::left},
             {{90, 0, 0}, vec3::forward, vec3::down},
             {{90, 0, 0}, vec3::up, vec3::forward},
             {{-90, 0, 0}, vec3::forward, vec3::up},
             {{0, 0, 90}, vec3::right, vec3::up},
             {{0, 0, 90}, vec3::up, vec3::left},
             // Order: Z first, then X, then Y.
             {{90, 0, 90}, vec3::right, vec3::forward},
             {{90, 90, 0}, vec3::right, vec3::back},
             {{0, 90, 90}, vec3::right, vec3::up},
         }) {
        ExpectVecNear(Euler(c.euler) * c.input, c.expected, "Euler" + Str(c.euler) + " * " + Str(c.input));
    }
}

TEST(Rotation, EulerAnglesGivesBackTheAnglesIn0To360) {
    struct Angles {
        Vector3 in, out;
    };
    // Each angle comes back wrapped into one turn: -10 + 360 = 350, and 725 - 720 = 5. At pitch
    // 90, yaw and roll turn about the same line, so only their combination is known; the last row
    // expects yaw to carry it all and roll to be 0.
    for (const Angles& c : std::vector<Angles>{{{10, 20, 30}, {10, 20, 30}},
                                               {{-10, 0, 0}, {350, 0, 0}},
                                               {{0, -90, 0}, {0, 270, 0}},
                                               {{0, 0, 360}, {0, 0, 0}},
                                               {{0, 725, 0}, {0, 5, 0}},
                                               {{45, 100, -170}, {45, 100, 190}},
                                               {{-89, 10, 5}, {271, 10, 5}},
                                               {{90, 30, 0}, {90, 30, 0}}}) {
        ExpectVecNear(EulerAngles(Euler(c.in)), c.out, "EulerAngles(Euler" + Str(c.in) + ")", 2e-3f);
    }
}

TEST(Rotation, EulerRoundTripsThroughEveryPitchIncludingTheGimbalPoles) {
    // Pitches just short of 90 are the hard ones, since yaw and roll become nearly
    // indistinguishable there. Those beyond 90 may come back as another triple: (120, 0, 0) is the
    // same rotation as (60, 180, 180). That is why the rotations are compared below and not the
    // angles.
    const float pitches[] = {-90, -89.9f, -89.5f, -60, -1, 0, 30, 89.5f, 89.9f, 89.99f, 90, 120, 200};
    const float yaws[] = {0, 45, -135, 300};
    const float rolls[] = {0, 20, -75, 181};
    for (float x : pitches)
        for (float y : yaws)
            for (float z : rolls) {
                Quaternion q = Euler(x, y, z);
                Vector3 e = EulerAngles(q);
                std::string what = "Euler(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                   std::to_string(z) + ") -> " + Str(e);
                for (float a : {e.x, e.y, e.z}) {
                    EXPECT_GE(a, 0.0f) << what;
                    // Strictly below 360: in float, adding 360 to a tiny negative angle such as
                    // -1e-6 rounds to exactly 360, which has to read as 0.
                    EXPECT_LT(a, 360.0f) << what;
                }
                ExpectSameRotation(Euler(e), q, what, 2e-4f);
            }
}

TEST(Rotation, AngleAxis) {
    ExpectVecNear(AngleAxis(90, vec3::up) * vec3::forward, vec3::right, "90 about up");
    // The length of 5 must drop out; only the axis direction counts.
    ExpectVecNear(AngleAxis(90, Vector3(0, 5, 0)) * vec3::forward, vec3::right, "axis need not be unit");
    ExpectSameRotation(AngleAxis(45, vec3::zero), QuaternionIdentity(), "zero axis is the identity");
    ExpectVecNear(AngleAxis(-30, vec3::right) * vec3::forward, Euler(-30, 0, 0) * vec3::forward,
                  "matches Euler x");
}

TEST(Rotation, LookRotation) {
    ExpectSameRotation(LookRotation(vec3::forward), QuaternionIdentity(), "forward");
    ExpectSameRotation(LookRotation(vec3::right), Euler(0, 90, 0), "right");
    ExpectSameRotation(LookRotation(vec3::back), Euler(0, 180, 0), "back");
    // Roll -90 takes up to right, which is where the hint points. The forward vector has length 3,
    // so it need not be unit.
    ExpectSameRotation(LookRotation(Vector3(0, 0, 3), vec3::right), Euler(0, 0, -90), "up hint to the right");
    ExpectSameRotation(LookRotation(vec3::zero), QuaternionIdentity(), "zero forward");

    // Neither vector is unit and they are not perpendicular (0.3 + 2 - 0.6 = 1.7), so the
    // resulting up cannot simply be the hint. Forward is met exactly, and the hint only settles
    // the roll.
    Vector3 f(1, 2, 3), up(0.3f, 1, -0.2f);
    Quaternion q = LookRotation(f, up);
    ExpectVecNear(q * vec3::forward, f / glm::length(f), "looks along forward");
    Vector3 u = q * vec3::up;
    EXPECT_NEAR(glm::dot(u, f), 0.0f, 1e-5f) << "up is perpendicular to forward";
    EXPECT_GT(glm::dot(u, up), 0.0f) << "up leans toward the hint";
    // Together with the lean toward the hint, this leaves a single possible roll.
    EXPECT_NEAR(glm::dot(q * vec3::right, up), 0.0f, 1e-5f) << "right is perpendicular to the hint";

    // Looking straight up or down with the default up: still along forward, keeping +X right,
    // as pitching from level would.
    ExpectSameRotation(LookRotation(vec3::up), Euler(-90, 0, 0), "straight up");
    ExpectSameRotation(LookRotation(vec3::down), Euler(90, 0, 0), "straight down");
    // Pitch -90 reads as 270 in the 0 to 360 range.
    ExpectVecNear(EulerAngles(LookRotation(vec3::up)), {270, 0, 0}, "straight up in degrees", 1e-3f);
    // A hint along forward gives a zero cross product and so no right axis. The roll is left open
    // here; only the direction and a unit quaternion are required.
    Quaternion parallel = LookRotation(Vector3(2, 0, 0), Vector3(5, 0, 0));
    ExpectVecNear(parallel * vec3::forward, vec3::right, "parallel up hint");
    EXPECT_NEAR(glm::length(parallel), 1.0f, 1e-5f);
    ExpectVecNear(LookRotation(vec3::right, vec3::zero) * vec3::forward, vec3::right, "zero up hint");
}

}  // namespace
