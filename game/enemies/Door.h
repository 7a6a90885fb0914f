#pragma once

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/IOnLandedSubscriber.h"

namespace game {

/// A transporter's door: its two wings slide apart along the line between them once the craft
/// has landed (or when `Open` is called).
class Door : public engine::Behaviour, public IOnLandedSubscriber {
public:
    static void Describe(engine::Fields<Door>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_leftWing", &Door::_leftWing);
        f.Field("_rightWing", &Door::_rightWing);
        f.Field("_slideDistance", &Door::_slideDistance);
        f.Field("_slideDuration", &Door::_slideDuration).Min(0.0);
        f.Field("_slideCurve", &Door::_slideCurve);
    }

    engine::Ref<engine::GameObject> _leftWing;
    engine::Ref<engine::GameObject> _rightWing;
    float _slideDistance = 0.0f;  ///< metres each wing moves
    float _slideDuration = 1.0f;  ///< seconds
    engine::AnimationCurve _slideCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Open();
    void OnLanded() override { Open(); }
    bool isSliding() const { return _slideStartTime >= 0.0f; }

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    engine::Vector3 _leftWingStartPositionLocal{0.0f};
    engine::Vector3 _rightWingStartPositionLocal{0.0f};
    engine::Vector3 _leftWingSlideDirectionLocal{0.0f};
    engine::Vector3 _rightWingSlideDirectionLocal{0.0f};
    float _slideStartTime = -1.0f;
};

}  // namespace game
