#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/math/Types.h"

namespace engine {

/// An axis-aligned box in world space: a centre and the half size along each axis. Min and max
/// are inclusive: a point on the surface is contained, touching boxes intersect.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  ///< half the size; never negative once built through the setters

    Bounds() = default;
    /// From a centre and a full size (as the mainstream engines take it).
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& s) { extents = glm::abs(s) * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        center = (min + max) * 0.5f;
        extents = glm::abs(max - min) * 0.5f;
    }

    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    /// Grows the box to hold the point.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& o) { SetMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
    /// Grows the full size by `amount` along every axis.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    /// The point of the box nearest to `p` (`p` itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    /// Squared distance from `p` to the box; 0 inside.
    float SqrDistance(const Vector3& p) const {
        const Vector3 d = p - ClosestPoint(p);
        return glm::dot(d, d);
    }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace engine
