#pragma once

#include <array>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Spline;

/// One cubic Bézier curve split at its own parameter t (de Casteljau): `first` runs over 0..t of
/// the original, `second` over t..1, each again as knot, handle, handle, knot.
struct CurveHalves {
    std::array<Vector3, 4> first, second;
};
CurveHalves SplitCurve(const std::array<Vector3, 4>& curve, float t);

/// The spline's position t at each distance along it (world units), from a table of `samples`
/// straight pieces: a mover that steps the distance evenly moves at an even speed.
class SplineArcLength {
public:
    /// Measures `spline` now; a spline without a curve has length 0.
    void Initialize(const Spline& spline, int samples = 256);
    float length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    /// The position 0..1 at `distance` (clamped to 0..length).
    float ParameterAt(float distance) const;

private:
    std::vector<float> _lengths;  // cumulative, one per sample point
};

}  // namespace engine
