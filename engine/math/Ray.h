#pragma once

#include <glm/geometric.hpp>

#include "engine/math/Types.h"

namespace engine {

/// A half-line: an origin and a unit direction (normalised on construction; a zero direction
/// stays zero).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from) {
        const float length = glm::length(towards);
        direction = length > 1e-5f ? towards / length : Vector3(0.0f);
    }
    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
