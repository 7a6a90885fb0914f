/*
 * Evaluates a chain of cubic Bézier curves and checks that its points and twists fit together. A
 * query turns t into a curve index and local parameter with `Locate`, fetches that curve's four
 * points through `Control`, blends them in object space and converts the result to world space.
 * `Locate` and `Control` need at least one curve, so the queries test the counts first.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

// Neighbouring curves share a knot: 7 open points give (7 - 1) / 3 = 2 curves, and 6 looping
// points also give 2. Any count that leaves a remainder gives 0.
int Spline::curveCount() const {
    const int n = static_cast<int>(points.size());
    if (loop) return n >= 3 && n % 3 == 0 ? n / 3 : 0;
    return n >= 4 && (n - 1) % 3 == 0 ? (n - 1) / 3 : 0;
}

int Spline::knotCount() const {
    const int n = curveCount();
    if (n == 0) return 0;
    return loop ? n : n + 1;
}

std::optional<FieldProblem> Spline::CheckFields() const {
    const int n = static_cast<int>(points.size());
    if (curveCount() == 0)
        return FieldProblem{"points", std::to_string(n) + " points do not make " +
                                          (loop ? "a looping spline (3 per curve)"
                                                : "an open spline (3 per curve and 1 more)")};
    if (!twists.empty() && static_cast<int>(twists.size()) != knotCount())
        return FieldProblem{"twists", std::to_string(twists.size()) + " twists for " +
                                          std::to_string(knotCount()) +
                                          " knots (give one per knot, or none)"};
    return std::nullopt;
}

// With 2 open curves, t = 0.75 gives u = 1.5, so curve 1 at 0.5. At t = 1, u is 2; the index is
// clamped to 1 and the local parameter becomes 1, the very end of the last curve.
Spline::Where Spline::Locate(float t) const {
    const int n = curveCount();
    t = loop ? Mathf::Repeat(t, 1.0f) : std::clamp(t, 0.0f, 1.0f);
    const float u = t * static_cast<float>(n);
    const int curve = std::clamp(static_cast<int>(std::floor(u)), 0, n - 1);
    return {curve, std::clamp(u - static_cast<float>(curve), 0.0f, 1.0f)};
}

const Vector3& Spline::Control(int curve, int k) const {
    const size_t i = static_cast<size_t>(curve * 3 + k);
    // With 6 looping points, curve 1 and k = 3 give index 6, which wraps to 0.
    return points[i % points.size()];  // the looping spline's last curve ends on point 0
}

Vector3 Spline::GetPoint(float t) const {
    if (curveCount() == 0) return transform().position();
    const Where w = Locate(t);
    const float u = w.local, v = 1.0f - u;
    const Vector3 p = v * v * v * Control(w.curve, 0) + 3.0f * v * v * u * Control(w.curve, 1) +
                      3.0f * v * u * u * Control(w.curve, 2) + u * u * u * Control(w.curve, 3);
    return transform().TransformPoint(p);
}

Vector3 Spline::GetVelocity(float t) const {
    if (curveCount() == 0) return Vector3(0.0f);
    const Where w = Locate(t);
    const float u = w.local, v = 1.0f - u;
    const Vector3 d = 3.0f * v * v * (Control(w.curve, 1) - Control(w.curve, 0)) +
                      6.0f * v * u * (Control(w.curve, 2) - Control(w.curve, 1)) +
                      3.0f * u * u * (Control(w.curve, 3) - Control(w.curve, 2));
    return transform().TransformVector(d);
}

Vector3 Spline::GetDirection(float t) const {
    const Vector3 v = GetVelocity(t);
    const float length = glm::length(v);
    // Coinciding points can make the velocity vanish; the threshold avoids dividing by a length
    // near zero.
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

float Spline::GetTwist(float t) const {
    const int knots = knotCount();
    // Besides covering a spline without twists, this keeps the indexing below in range when the
    // counts disagree.
    if (knots == 0 || static_cast<int>(twists.size()) != knots) return 0.0f;
    const Where w = Locate(t);
    const float a = twists[static_cast<size_t>(w.curve)];
    // The wrap matters only for a loop, whose last curve blends back to the first twist. The blend
    // is plain linear, not the shortest way round: halfway from 350 to 10 is 180.
    const float b = twists[static_cast<size_t>((w.curve + 1) % knots)];
    return a + (b - a) * w.local;
}

}  // namespace engine
