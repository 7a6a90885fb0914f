#include "engine/math/Rotation.h"

#include <cmath>

#include <glm/geometric.hpp>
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
    // R = Ry * Rx * Rz. The entries of R are taken from the quaternion in double precision:
    // near the poles yaw and roll come from entries of size cos(x), which float would leave
    // with hundredths of a degree of noise.
    glm::dvec4 v(q.x, q.y, q.z, q.w);
    double len = glm::length(v);
    if (len < 1e-12) return {0.0f, 0.0f, 0.0f};
    v /= len;
    double x = v.x, y = v.y, z = v.z, w = v.w;
    double r10 = 2.0 * (x * y + w * z), r11 = 1.0 - 2.0 * (x * x + z * z), r12 = 2.0 * (y * z - w * x);
    double r02 = 2.0 * (x * z + w * y), r22 = 1.0 - 2.0 * (x * x + y * y);
    double r00 = 1.0 - 2.0 * (y * y + z * z), r20 = 2.0 * (x * z - w * y);
    // Row 1 of R is (cos x sin z, cos x cos z, -sin x).
    double cx = std::sqrt(r10 * r10 + r11 * r11);
    double pitch = std::atan2(-r12, cx), yaw, roll;
    if (cx < 1e-7) {
        // Straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        roll = 0.0;
        yaw = std::atan2(-r20, r00);
    } else {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    }
    const double toDegrees = 180.0 / 3.14159265358979323846;
    return {Wrap360(static_cast<float>(pitch * toDegrees)), Wrap360(static_cast<float>(yaw * toDegrees)),
            Wrap360(static_cast<float>(roll * toDegrees))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float flen = glm::length(forward);
    if (flen < 1e-9f) return QuaternionIdentity();
    Vector3 z = forward / flen;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up (or no up): take the world up instead; looking straight up or
        // down, keep +X as right, as pitching up or down from level would.
        x = glm::cross(vec3::up, z);
        if (glm::length(x) < 1e-6f) x = vec3::right - z * glm::dot(vec3::right, z);
    }
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    return glm::translate(Matrix4x4(1.0f), translation) * glm::mat4_cast(rotation) *
           glm::scale(Matrix4x4(1.0f), scale);
}

}  // namespace engine
