/*
 * Rounds the inner corners of a polyline by replacing each with a sampled quadratic Bezier arc.
 * SmoothCorners walks the corners once, works out how far each arc may reach into its two
 * segments, and samples the arc through GetPoint.
 */
#include "game/fx/LineInterpolator.h"

#include <algorithm>

#include "engine/math/VectorMath.h"

namespace game {

engine::Vector3 LineInterpolator::GetPoint(const engine::Vector3& a, const engine::Vector3& b,
                                           const engine::Vector3& c, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

std::vector<engine::Vector3> LineInterpolator::SmoothCorners(std::span<const engine::Vector3> roughCorners,
                                                             float cornerRadius, int cornerVertices) {
    const size_t n = roughCorners.size();
    if (n <= 2) return {roughCorners.begin(), roughCorners.end()};
    const int vertices = std::max(0, cornerVertices);
    std::vector<engine::Vector3> out;
    // Each inner corner adds at most an entry, its arc points and an exit; four corners with three
    // vertices need up to 5 * 2 + 2 = 12 points.
    out.reserve(static_cast<size_t>(vertices + 2) * (n - 2) + 2);
    out.push_back(roughCorners[0]);
    const float r = cornerRadius;
    for (size_t i = 1; i + 1 < n; ++i) {
        const engine::Vector3 p = roughCorners[i];
        const engine::Vector3 in = p - roughCorners[i - 1];
        const engine::Vector3 outward = roughCorners[i + 1] - p;
        const float lin = engine::Magnitude(in), lout = engine::Magnitude(outward);
        // A zero-length segment, from a repeated point, gets a zero direction instead of a
        // division by zero.
        const engine::Vector3 din = lin > 0.0f ? in / lin : engine::Vector3(0.0f);
        const engine::Vector3 dout = lout > 0.0f ? outward / lout : engine::Vector3(0.0f);
        const bool firstCorner = i == 1, lastCorner = i + 2 == n;
        // With radius 1, a 1.5-long segment between two inner corners is cut by 0.75 from both
        // sides, so both arcs meet at its midpoint.
        const bool halfIn = !firstCorner && lin < 2.0f * r;
        const float entryCut = halfIn ? lin / 2.0f : (lin >= 2.0f * r ? r : lin);
        const float exitCut = !lastCorner && lout < 2.0f * r ? lout / 2.0f : (lout >= 2.0f * r ? r : lout);
        const engine::Vector3 entry = p - din * entryCut;
        const engine::Vector3 exit = p + dout * exitCut;
        // A shared midpoint is the previous corner's exit, already there.
        if (!halfIn) out.push_back(entry);
        // Dividing by vertices + 1 leaves out t = 0 and t = 1, which are the entry and exit; three
        // vertices sample 0.25, 0.5 and 0.75.
        for (int j = 1; j <= vertices; ++j)
            out.push_back(GetPoint(entry, p, exit, static_cast<float>(j) / static_cast<float>(vertices + 1)));
        out.push_back(exit);
    }
    out.push_back(roughCorners[n - 1]);
    return out;
}

}  // namespace game
