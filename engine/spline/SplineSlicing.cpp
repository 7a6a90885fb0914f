/*
 * Cuts a cubic Bézier curve in two by repeated interpolation, and turns a distance along a spline
 * into its parameter by searching a table of cumulative chord lengths. The table is a snapshot:
 * later changes to the spline show only after another Initialize.
 */
#include "engine/spline/SplineSlicing.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/spline/Spline.h"

namespace engine {

CurveHalves SplitCurve(const std::array<Vector3, 4>& c, float t) {
    const auto lerp = [t](const Vector3& a, const Vector3& b) { return a + (b - a) * t; };
    const Vector3 ab = lerp(c[0], c[1]), bc = lerp(c[1], c[2]), cd = lerp(c[2], c[3]);
    const Vector3 abc = lerp(ab, bc), bcd = lerp(bc, cd);
    const Vector3 mid = lerp(abc, bcd);
    return {{c[0], ab, abc, mid}, {mid, bcd, cd, c[3]}};
}

void SplineArcLength::Initialize(const Spline& spline, int samples) {
    _lengths.clear();
    if (spline.curveCount() == 0 || samples < 1) return;
    _lengths.reserve(static_cast<size_t>(samples) + 1);
    _lengths.push_back(0.0f);
    Vector3 last = spline.GetPoint(0.0f);
    for (int i = 1; i <= samples; ++i) {
        const Vector3 p = spline.GetPoint(static_cast<float>(i) / static_cast<float>(samples));
        _lengths.push_back(_lengths.back() + Magnitude(p - last));
        last = p;
    }
}

float SplineArcLength::ParameterAt(float distance) const {
    if (_lengths.size() < 2 || length() <= 0.0f) return 0.0f;
    const float d = std::clamp(distance, 0.0f, length());
    const auto it = std::lower_bound(_lengths.begin(), _lengths.end(), d);
    // Distance 0 finds entry 0, so the index is raised to 1 to keep an entry below it. With
    // lengths 0, 2, 6, distance 3 gives i = 2, within = 0.25 and a result of 1.25 / 2 = 0.625.
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - _lengths.begin(), 1));
    const float a = _lengths[i - 1], b = _lengths[i];
    const float within = b > a ? (d - a) / (b - a) : 0.0f;
    return (static_cast<float>(i - 1) + within) / static_cast<float>(_lengths.size() - 1);
}

}  // namespace engine
