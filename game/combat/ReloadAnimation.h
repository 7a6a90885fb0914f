#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

class IGun;

/// A part that turns one step after each shot, such as a revolving drum. Members so far: the
/// settings, `delay`, `animationDuration`, `sfxDelay`, `RefreshAnimationDuration` and
/// `GetAnimationDuration` (the turning itself comes with the guns' barrel feedback).
class ReloadAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ReloadAnimation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_steps", &ReloadAnimation::_steps);
        f.Field("_delay", &ReloadAnimation::_delay).Min(0.0);
        f.Field("_sfxDelay", &ReloadAnimation::_sfxDelay);
    }
    std::vector<float> _steps{0.0f, 120.0f, 240.0f};  ///< degrees about the local forward axis
    float _delay = 0.5f;                              ///< seconds after a shot before the part turns
    float _sfxDelay = 0.9f;  ///< fraction of (delay + animationDuration) before the reload sound

    float delay() const { return _delay; }
    /// Seconds one step takes: the gun's cooldown less the delay, found on creation.
    float animationDuration() const { return _animationDuration; }
    float sfxDelay() const { return _sfxDelay; }

    /// Asks the primary gun of the weapon slot above, then its secondary gun; logs when
    /// neither holds this part and keeps the old duration.
    void RefreshAnimationDuration();
    /// max(cooldown - delay - 0.0001, 0) when a barrel of `gun` holds this part; else none.
    std::optional<float> GetAnimationDuration(IGun& gun) const;

    void OnCreate() override { RefreshAnimationDuration(); }

private:
    float _animationDuration = 0.0f;
};

}  // namespace game
