/*
 * Measures, projects, steps and blends two- and three-dimensional vectors, keeping no state.
 * Operations that need a direction first test for vectors too short to have one and return zero,
 * or fall back to straight-line movement. RotateTowards and SlerpUnclamped treat direction and
 * length separately: they turn the unit direction about an axis, then scale it by a length changed
 * on its own. Both need special cases for parallel and opposite vectors, where the cross product
 * gives no usable axis.
 */
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Lengths at or below this count as having no direction.
constexpr float kNormalizeMin = 1e-5f;

// Any unit vector at right angles to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    // The helper axis must not be nearly parallel to v, or the cross product would be too short to
    // normalize.
    Vector3 other = std::abs(v.x) < 0.9f ? vec3::right : vec3::up;
    return glm::normalize(glm::cross(v, other));
}

float MoveScalarTowards(float current, float target, float maxDelta) {
    float delta = target - current;
    // From 5 toward 2 by at most 1: delta is -3, so the result is 5 - min(3, 1) = 4.
    return delta > 0.0f ? current + std::min(delta, maxDelta) : current - std::min(-delta, maxDelta);
}

}  // namespace

float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
float Magnitude(const Vector2& v) {
    return std::sqrt(glm::dot(v, v));
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float SqrMagnitude(const Vector2& v) {
    return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

Vector3 Normalize(const Vector3& v) {
    float m = Magnitude(v);
    return m > kNormalizeMin ? v / m : vec3::zero;
}

Vector2 Normalize(const Vector2& v) {
    float m = Magnitude(v);
    return m > kNormalizeMin ? v / m : Vector2(0.0f);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From forward to right about up is +90. When the cross product is zero Sign gives 1, so
    // opposite vectors give 180, not -180.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    // Counterclockwise is positive: (1, 0) to (0, 1) gives +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = SqrMagnitude(onNormal);
    // Epsilon is the smallest positive float, so only a squared length of exactly zero is caught.
    if (sqrMag < Mathf::Epsilon) return vec3::zero;
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 = 1.5 times it, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // The normal must have unit length, as nothing here divides by it. (1, -1, 0) off an upward
    // normal gives (1, 1, 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqrMag = SqrMagnitude(v);
    // Comparing squares saves a root for short vectors, and a zero vector returns here before the
    // division.
    if (sqrMag <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrMag));
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sqrMag = SqrMagnitude(v);
    if (sqrMag <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrMag));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqrDist = SqrMagnitude(d);
    // The sign is tested because squaring would lose it: a step of -5 at distance 3 must move
    // away, not snap to target. The zero test prevents a division by zero.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d * (maxDistanceDelta / std::sqrt(sqrDist));
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sqrDist = SqrMagnitude(d);
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + d * (maxDistanceDelta / std::sqrt(sqrDist));
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    float currentLength = Magnitude(current);
    float targetLength = Magnitude(target);
    if (currentLength <= kNormalizeMin || targetLength <= kNormalizeMin)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float cosAngle = Dot(from, to);
    float length = MoveScalarTowards(currentLength, targetLength, maxMagnitudeDelta);
    // Nearly parallel vectors have no reliable axis, so the move becomes a straight line.
    if (cosAngle > 1.0f - 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 axis;
    float turn;
    if (cosAngle < -1.0f + 1e-6f) {
        // Opposite vectors can turn either way round, so any perpendicular axis serves.
        axis = AnyPerpendicular(from);
        turn = maxRadiansDelta;
    } else {
        axis = glm::normalize(Cross(from, to));
        // The cap at the remaining angle stops the turn at the target's direction. Both values are
        // in radians, as angleAxis expects.
        turn = std::min(maxRadiansDelta, std::acos(cosAngle));
    }
    // From (2, 0, 0) toward (0, 4, 0) with steps of 0.5 and 1, the direction turns 0.5 radians and
    // the length becomes 3.
    return (glm::angleAxis(turn, axis) * from) * length;
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = Magnitude(a), lengthB = Magnitude(b);
    if (lengthA <= kNormalizeMin || lengthB <= kNormalizeMin) return LerpUnclamped(a, b, t);
    Vector3 from = a / lengthA, to = b / lengthB;
    float cosAngle = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    // Halfway from (1, 0, 0) to (0, 3, 0) the length is 2 at 45 degrees, about (1.41, 1.41, 0).
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // Blends the unit directions and restores the length afterwards, since the axis is unreliable
    // here.
    if (cosAngle > 1.0f - 1e-6f) return Normalize(LerpUnclamped(from, to, t)) * length;
    Vector3 axis = cosAngle < -1.0f + 1e-6f ? AnyPerpendicular(from) : glm::normalize(Cross(from, to));
    return (glm::angleAxis(std::acos(cosAngle) * t, axis) * from) * length;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
Vector2 Scale(const Vector2& a, const Vector2& b) {
    return a * b;
}
Vector3 Min(const Vector3& a, const Vector3& b) {
    // Works per component: (1, 5, 0) and (2, 3, 0) give (1, 3, 0), which may be neither input.
    return glm::min(a, b);
}
Vector3 Max(const Vector3& a, const Vector3& b) {
    return glm::max(a, b);
}
Vector2 Min(const Vector2& a, const Vector2& b) {
    return glm::min(a, b);
}
Vector2 Max(const Vector2& a, const Vector2& b) {
    return glm::max(a, b);
}

bool VectorsEqual(const Vector3& a, const Vector3& b) {
    // Equal means closer than 1e-5. The tolerance is absolute: near 1000 adjacent floats are
    // already further apart, so only identical components pass.
    return SqrMagnitude(a - b) < 1e-10f;
}
bool VectorsEqual(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < 1e-10f;
}

}  // namespace engine
