/*
 * Compares vectors and rotations within a tolerance for the math tests, with the caller's text in
 * each failure. Rotations go through the vector comparison, judged by where they send the axes
 * rather than by their four numbers.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Types.h"

namespace mathtest {

// Checks are non-fatal, so one failure still shows the other components.
inline void ExpectVecNear(const engine::Vector3& actual, const engine::Vector3& expected,
                          const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

inline void ExpectVecNear(const engine::Vector2& actual, const engine::Vector2& expected,
                          const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

/// Same rotation: both turn the three axes alike (q and -q are the same rotation).
inline void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                               const std::string& what, float tol = 1e-4f) {
    // The tolerance applies to components of a turned unit axis, so it works roughly as an angle
    // in radians: 1e-4 is about 0.006 degrees.
    ExpectVecNear(actual * engine::vec3::forward, expected * engine::vec3::forward, what + " (forward)", tol);
    ExpectVecNear(actual * engine::vec3::up, expected * engine::vec3::up, what + " (up)", tol);
    ExpectVecNear(actual * engine::vec3::right, expected * engine::vec3::right, what + " (right)", tol);
}

}  // namespace mathtest
