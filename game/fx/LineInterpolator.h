#pragma once

#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace game {

/// Polyline smoothing. Members so far: `SmoothCorners`, which rounds the path preview's lines
/// (the other interpolations come with the geometry helpers).
class LineInterpolator {
public:
    /// Every inner corner of `roughCorners` becomes a quadratic Bezier arc of `cornerVertices`
    /// points between an entry and an exit point `cornerRadius` before and after it, its
    /// control point the corner itself. A segment shorter than two radii between two corners is
    /// shared at its midpoint; the first and last segments are never shortened from their
    /// outer ends. Two points or fewer come back as they are.
    static std::vector<engine::Vector3> SmoothCorners(std::span<const engine::Vector3> roughCorners,
                                                      float cornerRadius, int cornerVertices);
    /// The quadratic Bezier point of (a, b, c) at t.
    static engine::Vector3 GetPoint(const engine::Vector3& a, const engine::Vector3& b,
                                    const engine::Vector3& c, float t);
};

}  // namespace game
