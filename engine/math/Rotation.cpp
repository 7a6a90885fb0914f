#include "engine/math/Rotation.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return QuaternionIdentity();
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Quaternion Euler(const Vector3& d) {
    return Euler(d.x, d.y, d.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so M(row, col) = m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto M = [&](int row, int col) { return m[col][row]; };
    float sx = -M(1, 2);
    float x, y, z;
    if (std::abs(sx) > 0.99999f) {
        x = sx > 0 ? 90.0f : -90.0f;
        z = 0.0f;
        y = glm::degrees(std::atan2(-M(2, 0), M(0, 0)));
    } else {
        x = glm::degrees(std::asin(sx));
        y = glm::degrees(std::atan2(M(0, 2), M(2, 2)));
        z = glm::degrees(std::atan2(M(1, 0), M(1, 1)));
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float flen = glm::length(forward);
    if (flen < 1e-9f) return QuaternionIdentity();
    Vector3 z = forward / flen;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: any perpendicular right axis will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? vec3::up : vec3::forward, z);
    }
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
