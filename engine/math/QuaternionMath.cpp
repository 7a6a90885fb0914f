/*
 * Compares, inverts and blends rotations held as quaternions. Since q and -q are the same
 * rotation, comparisons use the absolute dot product and the blends negate one end when the dot is
 * negative. The clamped blends forward to the unclamped ones, and RotateTowards turns a step in
 * degrees into a fraction for SlerpUnclamped.
 */
#include "engine/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The dot product is the cosine of half the angle, so rotations less than about 0.16 degrees apart
// count as equal.
constexpr float kEqualDot = 1.0f - 1e-6f;
}  // namespace

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

bool QuaternionsEqual(const Quaternion& a, const Quaternion& b) {
    return std::abs(Dot(a, b)) > kEqualDot;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::abs(Dot(a, b));
    // Gives an exact 0, which RotateTowards tests for before dividing by the angle.
    if (d > kEqualDot) return 0.0f;
    return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Normalize(const Quaternion& q) {
    float length = std::sqrt(glm::dot(q, q));
    if (length < 1e-12f) return QuaternionIdentity();
    return q / length;
}

Quaternion Inverse(const Quaternion& q) {
    float sqrLength = glm::dot(q, q);
    if (sqrLength < 1e-24f) return QuaternionIdentity();
    // Dividing by the squared length makes this the true inverse for non-unit input too.
    return glm::conjugate(q) / sqrLength;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion from = Normalize(a), to = Normalize(b);
    float cosHalf = glm::dot(from, to);
    if (cosHalf < 0.0f) {
        to = -to;
        cosHalf = -cosHalf;
    }
    // sin(half) is close to zero here and the division below would break down, so a straight blend
    // stands in.
    if (cosHalf > 1.0f - 1e-6f) return Normalize(from + (to - from) * t);
    float half = std::acos(std::min(cosHalf, 1.0f));
    float sinHalf = std::sin(half);
    float wa = std::sin((1.0f - t) * half) / sinHalf;
    float wb = std::sin(t * half) / sinHalf;
    return Normalize(from * wa + to * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a + (to - a) * t);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    // With 90 degrees to go and a step of 30, t is 1/3.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return QuaternionIdentity();
    float cosAngle = glm::dot(from, to) / lengths;
    // Near a half turn both the sum and the cross product below vanish, leaving no axis to
    // normalize.
    if (cosAngle < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis at right angles to `from`.
        Vector3 other = std::abs(from.x) < 0.9f * std::sqrt(glm::dot(from, from)) ? vec3::right : vec3::up;
        Vector3 axis = glm::normalize(glm::cross(from, other));
        return Quaternion(0.0f, axis.x, axis.y, axis.z);
    }
    // The half-angle form: (1 + cos, from x to) normalized is the rotation by the full angle.
    Vector3 c = glm::cross(from, to);
    // For unit vectors at right angles w is 1 before and 0.707 after normalizing, the cosine of 45
    // degrees.
    return Normalize(Quaternion(lengths + glm::dot(from, to), c.x, c.y, c.z));
}

}  // namespace engine
