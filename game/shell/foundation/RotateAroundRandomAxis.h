#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"

namespace game {

/// Spins the object about an axis picked at random on creation, at a speed that owners scale
/// through `rotationSpeedMultiplier` (enemies slow it with their movement, fade-outs run it
/// down).
class RotateAroundRandomAxis : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RotateAroundRandomAxis>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_x", &RotateAroundRandomAxis::_x);
        f.Field("_y", &RotateAroundRandomAxis::_y);
        f.Field("_z", &RotateAroundRandomAxis::_z);
        f.Field("_rotationSpeed", &RotateAroundRandomAxis::_rotationSpeed);
        f.Field("_relativeTo", &RotateAroundRandomAxis::_relativeTo);
    }
    float initialRotationSpeed() const { return _initialRotationSpeed; }
    float rotationSpeedMultiplier() const { return _rotationSpeedMultiplier; }
    void SetRotationSpeedMultiplier(float value) { _rotationSpeedMultiplier = value; }
    /// Degrees per second, recomputed after each frame.
    float rotationSpeed() const { return _rotationSpeed; }
    const engine::Vector3& rotationAxis() const { return _rotationAxis; }

    void OnCreate() override;
    void OnAfterFrame() override;

    // Editor-set.
    bool _x = true;  ///< which components of the random axis stay (false zeroes one)
    bool _y = true;
    bool _z = true;
    float _rotationSpeed = 150.0f;  ///< degrees per second
    engine::Space _relativeTo = engine::Space::Self;

private:
    engine::Vector3 _rotationAxis{0.0f};
    float _initialRotationSpeed = 0.0f;
    float _rotationSpeedMultiplier = 1.0f;
};

}  // namespace game
