#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/combat/FireAOEAbility.h"
#include "game/combat/Gun.h"
#include "game/fx/ObjectRotationAnimator.h"

namespace game {

/// The area-effect gun: its spinning parts slow down after each shot and spin up again as the
/// ability recharges. It aims at the fixed world point (0, 1, 0), not at the target.
class Emitter : public GunBase<FireAOEAbility> {
public:
    static void Describe(engine::Fields<Emitter>& f) {
        f.Base<GunBase<FireAOEAbility>>();
        f.Field("_rotationSpeedAnimationCurve", &Emitter::_rotationSpeedAnimationCurve);
    }
    engine::AnimationCurve _rotationSpeedAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Vector3 GetAimPosition(const TargetInfo& targetInfo) override {
        (void)targetInfo;
        return engine::Vector3(0.0f, 1.0f, 0.0f);
    }

    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<ObjectRotationAnimator>> _objectRotationAnimators;
};

}  // namespace game
