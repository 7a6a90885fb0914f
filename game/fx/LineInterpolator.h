#pragma once

#include <vector>

#include "engine/math/Types.h"

namespace game {

/// Polyline smoothing and corner rounding; no state.
class LineInterpolator {
public:
    /// The input points with, between each pair, m - 1 points of a smooth curve through all of
    /// them, m = distance / `segmentSize` (toward zero). A `segmentSize` that is not positive
    /// gives a copy of the input (no count of points could be made from it).
    static std::vector<engine::Vector3> SmoothLine(const std::vector<engine::Vector3>& inputPoints,
                                                   float segmentSize);
    /// Each inner corner becomes a quadratic Bezier arc of `cornerVertices` inner points whose
    /// control point is the corner; entries and exits sit `cornerRadius` from it, or at the
    /// midpoint of an inner segment too short for two radii (shared by its two arcs). The
    /// first and last segments are never shortened from their outer ends.
    static std::vector<engine::Vector3> SmoothCorners(const std::vector<engine::Vector3>& roughCorners,
                                                      float cornerRadius, int cornerVertices);
    /// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2, t clamped to 0..1.
    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                    const engine::Vector3& p2, float t);
};

}  // namespace game
