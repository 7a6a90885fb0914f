#pragma once

#include "game/enemies/EnemyBase.h"
#include "game/enemies/FadeOutLanded.h"

namespace game {

/// The ground unit that hovers on the navmesh, bobbing above its path.
class HoverCar final : public EnemyBase {
public:
    static void Describe(engine::Fields<HoverCar>& f) {
        f.Base<EnemyBase>();
        f.Field("_explosionOnObjectiveDamageTemplate", &HoverCar::_explosionOnObjectiveDamageTemplate);
        f.Field("hoverOffset", &HoverCar::hoverOffset);
        f.Field("hoverSpeed", &HoverCar::hoverSpeed);
        f.Field("hoverAmplitude", &HoverCar::hoverAmplitude);
    }

    engine::Ref<engine::GameObject> _explosionOnObjectiveDamageTemplate;  ///< optional
    float hoverOffset = 2.0f;                                             ///< metres
    float hoverSpeed = 1.0f;                                              ///< radians per second
    float hoverAmplitude = 1.0f;                                          ///< metres

    /// The hover height above the path now.
    float GetVerticalOffset() const;

    void OnCreate() override;
    void OnPhysicsStep() override;

protected:
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override;
    void Explode() override;

private:
    float _randomMultiplier = 0.0f;
    engine::Ref<FadeOutLanded> _fadeOutLanded;  // the fade-out when it is a landed one, cast once
};

}  // namespace game
