#pragma once

#include "game/enemies/Boss.h"
#include "game/enemies/Warp.h"

namespace game {

/// The bomber. Members so far: `speed`, `target` and the warp portal it arrives through (the
/// flight, the drop and the crash come with the bombers).
class AirborneEnemy : public Boss {
public:
    static void Describe(engine::Fields<AirborneEnemy>& f) {
        f.Base<Boss>();
        f.Field("_speed", &AirborneEnemy::_speed);
        f.Field("_target", &AirborneEnemy::_target);
        f.Field("_warpTemplate", &AirborneEnemy::_warpTemplate);
        f.Field("_warpZOffset", &AirborneEnemy::_warpZOffset);
    }

    float speed() const { return _speed; }
    engine::Transform* target() const { return _target ? &_target->transform() : nullptr; }
    /// The portal template; none when the bomber flies in without one.
    Warp* warpTemplate() const { return _warpTemplate.get(); }
    /// The portal the wave opened for this bomber; none until then.
    Warp* warpInstance() const { return _warpInstance.get(); }
    void SetWarpInstance(Warp* value) { _warpInstance = value; }
    float warpZOffset() const { return _warpZOffset; }

    float _speed = 30.0f;  ///< metres per second
    engine::Ref<engine::GameObject> _target;
    engine::Ref<Warp> _warpTemplate;
    float _warpZOffset = 0.0f;  ///< metres of extra set-back behind the spawner

private:
    engine::Ref<Warp> _warpInstance;
};

}  // namespace game
