/*
 * Float comparison, line geometry and random rotations or directions for game code. The `Axis3`
 * overloads turn the enum into a vector and hand over to the vector overloads, so the random angle
 * is drawn in one place. Nothing is kept between calls apart from the engine's random generator.
 */
#include "game/shell/foundation/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "game/shell/foundation/Errors.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

bool MathHelper::Approximately(float a, float b) {
    // About 9.4e-38. Against zero only this floor can match, since a number is never smaller than
    // a millionth of itself.
    const float floor = 8.0f * std::numeric_limits<float>::min();
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), floor);
}

bool MathHelper::ClosestPointsOnTwoLines(const Vector3& p1, const Vector3& d1, const Vector3& p2,
                                         const Vector3& d2, Vector3& closest1, Vector3& closest2) {
    closest1 = Vector3(0.0f);
    closest2 = Vector3(0.0f);
    const float a = glm::dot(d1, d1);
    const float b = glm::dot(d1, d2);
    const float e = glm::dot(d2, d2);
    // Zero for parallel directions and also when either direction is the zero vector, so both
    // cases leave through the false return.
    const float den = a * e - b * b;
    if (Approximately(den, 0.0f)) return false;
    const Vector3 r = p1 - p2;
    const float c = glm::dot(d1, r);
    const float f = glm::dot(d2, r);
    // Directions need not be unit length, as a and e carry their squared lengths. Example: p1
    // (0,0,0), d1 (1,0,0), p2 (3,4,5), d2 (0,1,0) give c = -3, f = -4, den = 1, hence (3,0,0) and
    // (3,0,5).
    closest1 = p1 + d1 * ((b * f - c * e) / den);
    closest2 = p2 + d2 * ((a * f - c * b) / den);
    return true;
}

namespace {
Vector3 AxisOrThrow(Axis3 axis, const Vector3& right, const Vector3& up, const Vector3& forward) {
    switch (axis) {
        case Axis3::X:
            return right;
        case Axis3::Y:
            return up;
        case Axis3::Z:
            return forward;
    }
    throw ArgumentOutOfRangeError("axis", static_cast<long long>(axis));
}
}  // namespace

Quaternion MathHelper::RandomRotationAlongAxis(Axis3 axis) {
    return RandomRotationAlongAxis(
        AxisOrThrow(axis, engine::vec3::right, engine::vec3::up, engine::vec3::forward));
}

Quaternion MathHelper::RandomRotationAlongAxis(const Vector3& axis) {
    return engine::AngleAxis(engine::Random::Range(0.0f, 360.0f), axis);
}

Quaternion MathHelper::RandomRotationAlongAxisRelative(const engine::Transform& transform, Axis3 axis) {
    const Vector3 local = AxisOrThrow(axis, transform.right(), transform.up(), transform.forward());
    return RandomRotationAlongAxisRelative(transform.rotation(), local);
}

Quaternion MathHelper::RandomRotationAlongAxisRelative(const Quaternion& rotation, const Vector3& axis) {
    // The right factor applies first: the object takes `rotation`, then turns about `axis` as seen
    // in world space.
    return RandomRotationAlongAxis(axis) * rotation;
}

Vector3 MathHelper::DirectionInaccuracyCircular(const Vector3& direction, float distance, float radius) {
    return engine::Normalize(direction * distance + engine::Random::insideUnitSphere() * radius);
}

Vector3 MathHelper::DirectionInaccuracyCircular(const Vector3& direction, float distance, float radius,
                                                float yFrom, float yTo) {
    Vector3 scatter = engine::Random::insideUnitSphere();
    // Also scaled by `radius` below: with radius 2, a yTo of 0.5 lifts the aim point by at most 1
    // unit.
    scatter.y = engine::Random::Range(yFrom, yTo);
    return engine::Normalize(direction * distance + scatter * radius);
}

}  // namespace game
