#include "game/shell/foundation/RotationTracker.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace game {

void RotationTracker::OnPhysicsStep() {
    const engine::Quaternion current = transform().rotation();
    engine::Quaternion turn = current * glm::inverse(_lastRotation);
    // q and -q are the same turn; take the short way round so a small turn reads as small.
    if (turn.w < 0.0f) turn = -turn;
    const float w = std::fmin(turn.w, 1.0f);
    _magnitude = glm::degrees(2.0f * std::acos(w));
    const float s = std::sqrt(std::fmax(0.0f, 1.0f - w * w));
    _axis = s > 1e-6f ? engine::Vector3(turn.x, turn.y, turn.z) / s : engine::Vector3(0.0f);
    _lastRotation = current;
    _step = engine::Time::deltaTime();  // inside a physics step: that step's length
}

engine::Vector3 RotationTracker::angularVelocity() const {
    const float sqr = _axis.x * _axis.x + _axis.y * _axis.y + _axis.z * _axis.z;
    if (engine::Time::deltaTime() < 0.0001f || _step < 0.0001f || sqr == 0.0f || std::isnan(sqr))
        return engine::Vector3(0.0f);
    return _axis * _magnitude / _step;
}

}  // namespace game
