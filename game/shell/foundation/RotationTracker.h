#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Measures how far the object turned during the last physics step.
class RotationTracker : public engine::Behaviour {
public:
    /// Degrees per second: the last step's turn over the current frame step of game time; zero
    /// while that step is below 0.0001 s (paused), or when there was no turn.
    engine::Vector3 angularVelocity() const;

    void OnCreate() override { _lastRotation = transform().rotation(); }
    void OnPhysicsStep() override;

private:
    engine::Quaternion _lastRotation = engine::QuaternionIdentity();
    float _magnitude = 0.0f;  ///< degrees
    engine::Vector3 _axis{0.0f};
};

}  // namespace game
