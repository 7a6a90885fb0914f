#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"

namespace game {

class IGun;

/// A part that turns one step after each shot, such as a revolving drum: after `delay` it turns
/// to the next of `_steps` (degrees about its local forward axis) in `animationDuration`, which
/// ends just before the gun may fire again; queued steps follow without the delay.
class ReloadAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ReloadAnimation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_steps", &ReloadAnimation::_steps);
        f.Field("_delay", &ReloadAnimation::_delay).Min(0.0);
        f.Field("_animationCurve", &ReloadAnimation::_animationCurve);
        f.Field("_sfxDelay", &ReloadAnimation::_sfxDelay);
    }
    std::vector<float> _steps{0.0f, 120.0f, 240.0f};  ///< degrees about the local forward axis
    float _delay = 0.5f;                              ///< seconds after a shot before the part turns
    engine::AnimationCurve _animationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};  ///< one step, 0..1
    float _sfxDelay = 0.9f;  ///< fraction of (delay + animationDuration) before the reload sound

    float delay() const { return _delay; }
    /// Seconds one step takes: the gun's cooldown less the delay, found on creation.
    float animationDuration() const { return _animationDuration; }
    float sfxDelay() const { return _sfxDelay; }
    const engine::AnimationCurve& animationCurve() const { return _animationCurve; }
    int currentStepIndex() const { return _currentStepIndex; }
    int remainingStepCount() const { return _remainingStepCount; }

    /// Queues `stepCount` steps after the delay; a step under way is completed at once first.
    void Reload(int stepCount);

    /// Asks the primary gun of the weapon slot above, then its secondary gun; logs when
    /// neither holds this part and keeps the old duration.
    void RefreshAnimationDuration();
    /// max(cooldown - delay - 0.0001, 0) when a barrel of `gun` holds this part; else none.
    std::optional<float> GetAnimationDuration(IGun& gun) const;

    void OnCreate() override;
    void OnFrame() override;

private:
    float _animationDuration = 0.0f;
    int _currentStepIndex = 0;
    int _remainingStepCount = 0;
    std::vector<engine::Quaternion> _stepsCache;
    float _timeStartedLerping = -1.0f;
};

}  // namespace game
