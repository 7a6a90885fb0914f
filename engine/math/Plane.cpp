/*
 * Builds a plane from a normal and a point, and measures points and rays by their dot product with
 * that normal.
 */
#include "engine/math/Plane.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Plane::Plane(const Vector3& inNormal, const Vector3& point) {
    const float length = glm::length(inNormal);
    // A near-zero normal becomes zero, so Raycast then takes its parallel branch.
    normal = length > 1e-5f ? inNormal / length : Vector3(0.0f);
    distance = -glm::dot(normal, point);
}

float Plane::GetDistanceToPoint(const Vector3& point) const {
    return glm::dot(normal, point) + distance;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

}  // namespace engine
