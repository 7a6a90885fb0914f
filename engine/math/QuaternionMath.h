#pragma once

#include "engine/math/Types.h"

namespace engine {

// Quaternion helpers; angles in degrees. glm's own operators apply: q1 * q2 rotates by q2 then
// q1, and q * v rotates the vector v.

float Dot(const Quaternion& a, const Quaternion& b);
/// The engine's rotation equality: |a . b| > 1 - 1e-6 (q and -q are the same rotation).
bool QuaternionsEqual(const Quaternion& a, const Quaternion& b);
/// The angle in degrees between two rotations: 2 acos(min(|a . b|, 1)); 0 when they are equal.
float Angle(const Quaternion& a, const Quaternion& b);

/// Unit length; the identity for a (near) zero quaternion.
Quaternion Normalize(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);

/// Spherical interpolation along the shorter arc; t clamped to 0..1. Result normalized.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Normalized linear interpolation along the shorter arc (cheaper than Slerp, uneven speed).
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// from turned toward to by at most maxDegreesDelta (a slerp by min(1, maxDegreesDelta / angle));
/// exactly `to` once within reach. A negative step turns away.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
/// The shortest rotation taking direction `from` onto direction `to`; identity if either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

}  // namespace engine
