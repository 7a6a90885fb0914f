/*
 * Makes a ground enemy bob above its path. While it lives, each physics step computes one height
 * and gives it to both the stepper and the landed fade-out, so the fall after death starts where
 * the car hovered.
 */
#include "game/enemies/HoverCar.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/enemies/FadeOutLanded.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

void HoverCar::OnCreate() {
    EnemyBase::OnCreate();
    if (_explosionOnObjectiveDamageTemplate)
        ObjectPoolManager::CreateObjectPool(typeid(*this), _explosionOnObjectiveDamageTemplate.get(),
                                            ObjectType::PlainObject, 1, true);
    if (NavigationAgentStepper* stepper = _navigationAgentStepper.get()) stepper->SetUseVerticalOffset(true);
    // Drawn once per car, it shifts the sine by up to a full turn, so cars don't bob in step.
    _randomMultiplier = engine::Random::value();
    _fadeOutLanded = dynamic_cast<FadeOutLanded*>(_fadeOut.get());
}

float HoverCar::GetVerticalOffset() const {
    // With an offset of 2 and an amplitude of 1 the height swings between 1 and 3 metres.
    return hoverOffset +
           std::sin(engine::Time::time() * hoverSpeed + _randomMultiplier * 6.28318530718f) * hoverAmplitude;
}

void HoverCar::OnPhysicsStep() {
    // After death the fade-out drives the offset itself; writing it here would undo the fall.
    if (!_isAlive) return;
    const float offset = GetVerticalOffset();
    if (NavigationAgentStepper* stepper = _navigationAgentStepper.get()) stepper->SetVerticalOffset(offset);
    if (FadeOutLanded* landed = _fadeOutLanded.get()) landed->SetYOffset(offset);
}

std::unique_ptr<IGlobalStatusEffectAggregator> HoverCar::GetGlobalStatusEffectAggregatorInstance() {
    return std::make_unique<GlobalStatusEffectAggregator<HoverCar>>(*this);
}

void HoverCar::Explode() {
    // An objective hit replaces the base explosion; with no template set, nothing is ignited.
    if (!_objectiveHit) {
        EnemyBase::Explode();
        return;
    }
    if (_explosionOnObjectiveDamageTemplate)
        IgniteExplosion(_explosionOnObjectiveDamageTemplate.get(),
                        TransformHelper::GetObjectCenter(transform()), false);
}

}  // namespace game
