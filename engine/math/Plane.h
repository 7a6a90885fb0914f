#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Types.h"

namespace engine {

/// An infinite plane: the points p with dot(normal, p) + distance = 0, normal of unit length.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    /// The plane through `point` facing `inNormal` (normalised).
    Plane(const Vector3& inNormal, const Vector3& point);

    /// Signed distance of a point: positive on the side the normal faces.
    float GetDistanceToPoint(const Vector3& point) const;
    /// Where the ray meets the plane: true with `enter` the distance along the ray when it hits
    /// in front of its origin. A ray parallel to the plane gives false and `enter` 0; one that
    /// meets it behind its origin gives false and the negative distance.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
