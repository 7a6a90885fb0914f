#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Spins its target transforms (or its own without targets) about one local axis by `speed`
/// degrees per second of game time, after each frame. `initialSpeed` is `speed` at creation.
class ObjectRotationAnimator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectRotationAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("targets", &ObjectRotationAnimator::targets);
        f.Field("axis", &ObjectRotationAnimator::axis);
        f.Field("speed", &ObjectRotationAnimator::speed);
    }
    std::vector<engine::Ref<engine::Transform>> targets;  ///< none: its own transform
    engine::Vector3 axis{0.0f, 0.0f, 1.0f};               ///< local axis
    float speed = 5.0f;                                   ///< degrees per second

    float initialSpeed() const { return _initialSpeed; }

    void OnCreate() override { _initialSpeed = speed; }
    void OnAfterFrame() override;

private:
    float _initialSpeed = 5.0f;
};

}  // namespace game
