#pragma once

#include "engine/serialize/Fields.h"

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/serialize/CheckedFields.h"

namespace engine {

/// A piecewise cubic Bézier curve in its object's space. An open spline of n curves has
/// 3n + 1 points: knot, two handles, knot, ...; a looping one has 3n, its last curve closing
/// back onto the first point. Each knot may carry a twist in degrees (a roll about the
/// direction), blended linearly along each curve; no twists read 0.
///
/// Positions t run 0..1 over the whole spline, each curve taking an equal share (1 / n).
/// A looping spline wraps t into 0..1 (`Repeat`, never negative); an open one clamps it.
/// Queries return world values. Wrong point or twist counts are load errors; a spline built
/// in code with too few points answers its object's position and a zero velocity.
class Spline : public Behaviour, public CheckedFields {
public:
    static void Describe(Fields<Spline>& f) {
        f.Base<Behaviour>();
        f.Field("points", &Spline::points);
        f.Field("twists", &Spline::twists);
        f.Field("loop", &Spline::loop);
    }
    std::vector<Vector3> points;  ///< object space: knots and handles, 3n + 1 (open) or 3n (looping)
    std::vector<float> twists;    ///< degrees, one per knot (n + 1 open, n looping), or none
    bool loop = false;

    /// Number of cubic curves (0 while the points do not make one).
    int curveCount() const;
    int knotCount() const;

    /// The world point at t.
    Vector3 GetPoint(float t) const;
    /// The world derivative at t by the curve's own parameter (0..1 along one curve), not by t:
    /// a mover that wants a speed in world units divides by |velocity| × `curveCount`.
    Vector3 GetVelocity(float t) const;
    /// The unit direction of travel at t (zero where the velocity is zero).
    Vector3 GetDirection(float t) const;
    /// The twist at t in degrees.
    float GetTwist(float t) const;

    std::optional<FieldProblem> CheckFields() const override;

private:
    struct Where {
        int curve = 0;
        float local = 0.0f;  ///< the curve's own parameter, 0..1
    };
    Where Locate(float t) const;
    const Vector3& Control(int curve, int k) const;
};

}  // namespace engine
