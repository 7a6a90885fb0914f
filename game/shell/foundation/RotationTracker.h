#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Measures how far the object turned during the last physics step.
class RotationTracker : public engine::Behaviour {
public:
    /// Degrees per second: the last physics step's turn over the length of that step (not over
    /// the frame step, which differs from it whenever frames and steps do not run at the same
    /// rate); zero while the frame step of game time is below 0.0001 s (paused), or when there
    /// was no turn.
    engine::Vector3 angularVelocity() const;

    void OnCreate() override { _lastRotation = transform().rotation(); }
    void OnPhysicsStep() override;

private:
    engine::Quaternion _lastRotation = engine::QuaternionIdentity();
    float _magnitude = 0.0f;  ///< degrees
    float _step = 0.0f;       ///< seconds: the length of the step `_magnitude` was turned in
    engine::Vector3 _axis{0.0f};
};

}  // namespace game
