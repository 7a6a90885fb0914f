#pragma once

#include "engine/serialize/Fields.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/shell/foundation/IExplodingProjectile.h"

namespace game {

/// Deactivates its object after a random lifetime of game time, restarted every time the
/// object is enabled (so it serves pooled objects); a projectile explodes first.
class DeactivateAfterTime : public engine::Behaviour {
public:
    enum class ObjectType : uint8_t { None = 0, Projectile = 1 };

    static void Describe(engine::Fields<DeactivateAfterTime>& f) {
        f.Base<engine::Behaviour>();
        f.Field("seconds", &DeactivateAfterTime::seconds).Min(0.0f);
        f.Field("delta", &DeactivateAfterTime::delta).Min(0.0f);
    }

    float seconds = 5.0f;  ///< mean lifetime, game time
    float delta = 0.5f;    ///< largest deviation from `seconds`, either way

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    ObjectType _objectType = ObjectType::None;
    float timeLeft() const { return _timeLeft; }
    bool isRunning() const { return _isRunning; }

private:
    float _timeLeft = 0.0f;
    bool _isRunning = false;
};

}  // namespace game
