#include "game/fx/LineInterpolator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/VectorMath.h"

namespace game {

using engine::Vector3;

namespace {

// One curve per coordinate, a key per point at its index; each key's in and out tangent is
// the mean of the slopes to its neighbours (one neighbour at the ends).
engine::AnimationCurve CoordinateCurve(const std::vector<Vector3>& points, int axis) {
    const int n = static_cast<int>(points.size());
    std::vector<engine::Keyframe> keys;
    keys.reserve(points.size());
    for (int i = 0; i < n; ++i) {
        const float value = points[static_cast<size_t>(i)][axis];
        float slope = 0.0f;
        if (n > 1) {
            const float before = i > 0 ? value - points[static_cast<size_t>(i - 1)][axis] : 0.0f;
            const float after = i + 1 < n ? points[static_cast<size_t>(i + 1)][axis] - value : 0.0f;
            slope = (i > 0 && i + 1 < n) ? 0.5f * (before + after) : (i > 0 ? before : after);
        }
        keys.emplace_back(static_cast<float>(i), value, slope, slope);
    }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace

std::vector<Vector3> LineInterpolator::SmoothLine(const std::vector<Vector3>& inputPoints,
                                                  float segmentSize) {
    if (!(segmentSize > 0.0f)) return inputPoints;
    const engine::AnimationCurve x = CoordinateCurve(inputPoints, 0);
    const engine::AnimationCurve y = CoordinateCurve(inputPoints, 1);
    const engine::AnimationCurve z = CoordinateCurve(inputPoints, 2);
    std::vector<Vector3> result;
    for (size_t i = 0; i < inputPoints.size(); ++i) {
        result.push_back(inputPoints[i]);
        if (i + 1 >= inputPoints.size()) break;
        // Bounded in double before the conversion: a tiny segment size must not overflow it.
        const double steps =
            std::trunc(static_cast<double>(engine::Distance(inputPoints[i], inputPoints[i + 1])) /
                       static_cast<double>(segmentSize));
        const int m = static_cast<int>(std::min(steps, 1.0e6));
        for (int j = 1; j < m; ++j) {
            const float t = static_cast<float>(i) + static_cast<float>(j) / static_cast<float>(m);
            result.emplace_back(x.Evaluate(t), y.Evaluate(t), z.Evaluate(t));
        }
    }
    return result;
}

std::vector<Vector3> LineInterpolator::SmoothCorners(const std::vector<Vector3>& roughCorners,
                                                     float cornerRadius, int cornerVertices) {
    const size_t n = roughCorners.size();
    if (n <= 2) return roughCorners;
    const float r = cornerRadius;
    const int k = std::max(cornerVertices, 0);
    std::vector<Vector3> result;
    result.reserve(static_cast<size_t>(k + 2) * (n - 2) + 2);
    result.push_back(roughCorners.front());
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vector3& p = roughCorners[i];
        const Vector3 in = p - roughCorners[i - 1];
        const Vector3 out = roughCorners[i + 1] - p;
        const float lin = engine::Magnitude(in), lout = engine::Magnitude(out);
        const Vector3 din = engine::Normalize(in), dout = engine::Normalize(out);

        const bool halfEntry = i != 1 && lin < 2.0f * r;
        const float entryCut = halfEntry ? lin * 0.5f : (lin >= 2.0f * r ? r : lin);
        const bool halfExit = i + 2 != n && lout < 2.0f * r;
        const float exitCut = halfExit ? lout * 0.5f : (lout >= 2.0f * r ? r : lout);
        const Vector3 entry = p - din * entryCut;
        const Vector3 exit = p + dout * exitCut;

        if (!halfEntry) result.push_back(entry);
        for (int j = 1; j <= k; ++j)
            result.push_back(GetPoint(entry, p, exit, static_cast<float>(j) / (k + 1)));
        result.push_back(exit);
    }
    result.push_back(roughCorners.back());
    return result;
}

Vector3 LineInterpolator::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

}  // namespace game
