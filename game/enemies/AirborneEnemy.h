#pragma once

#include "game/enemies/Boss.h"

namespace game {

/// The bomber. Members so far: `speed` and `target` (the flight, the drop and the crash come
/// with the bombers).
class AirborneEnemy : public Boss {
public:
    static void Describe(engine::Fields<AirborneEnemy>& f) {
        f.Base<Boss>();
        f.Field("_speed", &AirborneEnemy::_speed);
        f.Field("_target", &AirborneEnemy::_target);
    }

    float speed() const { return _speed; }
    engine::Transform* target() const { return _target ? &_target->transform() : nullptr; }

    float _speed = 30.0f;  ///< metres per second
    engine::Ref<engine::GameObject> _target;
};

}  // namespace game
