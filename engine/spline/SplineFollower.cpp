/*
 * Moves an object along a spline by turning speed into a step in t each frame. `OnFrame` works out
 * the next position and hands it to `Place`, which stores it and sets both position and rotation;
 * `ResetToStart` goes through `Place` too.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace engine {

Quaternion SplineRotation(const Vector3& direction, float twistDegrees, const Quaternion& current) {
    const float length = glm::length(direction);
    if (length < 1e-5f) return current;
    const Vector3 forward = direction / length;
    // Looking straight up or down leaves the heading undefined.
    if (glm::length(glm::cross(Vector3(0.0f, 1.0f, 0.0f), forward)) < 1e-5f) return current;
    // The roll is the left factor, so it applies after the look rotation, about the world-space
    // forward axis.
    return AngleAxis(twistDegrees, forward) * LookRotation(forward, Vector3(0.0f, 1.0f, 0.0f));
}

void SplineFollower::ResetToStart() {
    Place(0.0f);
}

void SplineFollower::Place(float t) {
    Spline* s = spline.get();
    if (!s) return;
    _splineT = s->loop ? Mathf::Repeat(t, 1.0f) : std::clamp(t, 0.0f, 1.0f);
    Transform& tr = transform();
    tr.SetPosition(s->GetPoint(_splineT));
    tr.SetRotation(SplineRotation(s->GetDirection(_splineT), s->GetTwist(_splineT), tr.rotation()));
}

void SplineFollower::OnFrame() {
    Spline* s = spline.get();
    if (!isRunning || !s || s->curveCount() == 0) return;
    // World units per unit of t: velocity 20 on 2 curves gives 40, so speed 10 over 0.1 s advances
    // t by 0.025. The floor prevents division by zero where the velocity vanishes.
    const float rate =
        std::max(glm::length(s->GetVelocity(_splineT)), 1e-4f) * static_cast<float>(s->curveCount());
    const float next = _splineT + Time::deltaTime() * speed / rate;
    // `Place` still runs after this and clamps t to 1, so the object lands exactly on the end.
    if (!s->loop && next >= 1.0f) isRunning = false;
    Place(next);
}

}  // namespace engine
