#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/foundation/Axis3.h"

namespace game {

/// Spins its target transforms (or its own without targets) about one local axis by `speed`
/// degrees per second of game time, after each frame. `initialSpeed` is `speed` at creation.
/// A combined `axis` (X|Y) names no single axis and turns nothing.
class ObjectRotationAnimator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectRotationAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("speed", &ObjectRotationAnimator::speed);
        f.Field("axis", &ObjectRotationAnimator::axis);
        f.Field("targets", &ObjectRotationAnimator::targets);
    }
    float speed = 5.0f;                                   ///< degrees per second
    Axis3 axis = Axis3::Y;                                ///< local axis
    std::vector<engine::Ref<engine::Transform>> targets;  ///< none: its own transform

    float initialSpeed() const { return _initialSpeed; }

    void OnCreate() override { _initialSpeed = speed; }
    void OnAfterFrame() override;

private:
    float _initialSpeed = 5.0f;
};

}  // namespace game
