/*
 * Caches the child animators at creation, then on each frame scales their speed by one factor,
 * read from the curve while the cooldown runs and 1 otherwise.
 */
#include "game/combat/Emitter.h"

namespace game {

void Emitter::OnCreate() {
    GunBase::OnCreate();
    _objectRotationAnimators.clear();
    for (ObjectRotationAnimator* a : gameObject().GetComponentsInChildren<ObjectRotationAnimator>(true))
        _objectRotationAnimators.emplace_back(a);
}

void Emitter::OnFrame() {
    FireAOEAbility* ability = fireAbility();
    float factor = 1.0f;
    if (ability) {
        Cooldown& cooldown = ability->currentCooldown();
        if (cooldown.isRunning()) factor = _rotationSpeedAnimationCurve.Evaluate(cooldown.t());
    }
    // Scaling from the initial speed keeps the factor from compounding between frames.
    for (const auto& a : _objectRotationAnimators)
        if (ObjectRotationAnimator* animator = a.get()) animator->speed = animator->initialSpeed() * factor;
}

}  // namespace game
