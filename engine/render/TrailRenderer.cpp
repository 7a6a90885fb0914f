/*
 * Records where a moving object has been, at most one point a frame, and drops points by age.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr size_t kReservedPoints = 256;  // a trail of a few seconds at 60 frames per second
}

void TrailRenderer::OnCreate() {
    Renderer::OnCreate();
    _points.reserve(kReservedPoints);
}

void TrailRenderer::OnAfterFrame() {
    const float now = Time::time();
    // Points are in time order, so the first one young enough ends the expired run: at now 12 with
    // time 5, those before 7 go.
    const auto expired =
        std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.time <= time; });
    _points.erase(_points.begin(), expired);
    if (!emitting) return;
    const Vector3 position = transform().position();
    // Squared distance: moves under 0.00001 units add nothing.
    if (_hasLastPosition && SqrMagnitude(position - _lastPosition) < 1e-10f) return;
    _points.push_back({position, now});
    _lastPosition = position;
    _hasLastPosition = true;
}

}  // namespace engine
