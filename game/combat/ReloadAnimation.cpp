/*
 * Turns a part through a ring of cached rotations, one step per queued reload. Reload adds to
 * _remainingStepCount, stamps the start time and enables the component; OnFrame blends from the
 * current step to the next and disables the component when the queue is empty. A negative
 * _timeStartedLerping marks the idle state. The step duration comes from the gun that owns the
 * part and is worked out in OnCreate.
 */
#include "game/combat/ReloadAnimation.h"

#include <algorithm>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"
#include "game/combat/AbilityConfigBase.h"
#include "game/combat/Barrel.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/IAbility.h"
#include "game/combat/IGun.h"
#include "game/shell/foundation/Extensions.h"

namespace game {

void ReloadAnimation::OnCreate() {
    // OnFrame reads only this cache, so later changes to _steps have no effect until it is
    // rebuilt.
    _stepsCache.clear();
    _stepsCache.reserve(_steps.size());
    for (float degrees : _steps) _stepsCache.push_back(engine::AngleAxis(degrees, engine::vec3::forward));
    RefreshAnimationDuration();
}

void ReloadAnimation::Reload(int stepCount) {
    if (stepCount <= 0) return;
    if (_timeStartedLerping > 0.0f) {
        // Moves the start so far back that OnFrame sees t clamped to 1 and finishes the step, even
        // one still in its delay. OnFrame may then disable the component, which is why it is
        // enabled again below.
        _timeStartedLerping = engine::Time::time() - (_delay + _animationDuration + 0.1f);
        OnFrame();
    }
    _remainingStepCount += stepCount;
    _timeStartedLerping = engine::Time::time();
    SetEnabled(true);
}

void ReloadAnimation::OnFrame() {
    const float now = engine::Time::time();
    // The empty check also protects the indexing below.
    if (_timeStartedLerping < 0.0f || now <= _timeStartedLerping + _delay || _stepsCache.empty()) return;
    // A duration of 0 completes the step at once and avoids a division by zero.
    const float t = _animationDuration > 0.0f
                        ? std::clamp((now - (_timeStartedLerping + _delay)) / _animationDuration, 0.0f, 1.0f)
                        : 1.0f;
    // Wraps around: with three steps, index 2 is followed by 0.
    const int next = _currentStepIndex + 1 < static_cast<int>(_stepsCache.size()) ? _currentStepIndex + 1 : 0;
    const int current = std::clamp(_currentStepIndex, 0, static_cast<int>(_stepsCache.size()) - 1);
    transform().SetLocalRotation(engine::SlerpUnclamped(_stepsCache[static_cast<size_t>(current)],
                                                        _stepsCache[static_cast<size_t>(next)],
                                                        _animationCurve.Evaluate(t)));
    if (t < 1.0f) return;
    _currentStepIndex = next;
    _remainingStepCount = std::max(_remainingStepCount - 1, 0);
    if (_remainingStepCount == 0) {
        SetEnabled(false);
        _timeStartedLerping = -1.0f;
    } else {
        // Cancels the delay for queued steps: at 3.0 with a delay of 0.5 the start becomes 2.5, so
        // the next step turns from 3.0 on.
        _timeStartedLerping = now - _delay;
    }
}

void ReloadAnimation::RefreshAnimationDuration() {
    std::optional<float> duration;
    if (auto* slot = Extensions::GetComponentInParent<CompoundGun>(*this, true)) {
        if (IGun* primary = slot->primaryGun()) duration = GetAnimationDuration(*primary);
        // A duration of 0 from the primary gun still counts as found; the secondary is asked only
        // when the primary does not hold this part.
        if (!duration)
            if (IGun* secondary = slot->secondaryGun()) duration = GetAnimationDuration(*secondary);
    }
    if (!duration) {
        engine::Log::Error("The animation duration could not be determined.", &gameObject());
        return;
    }
    _animationDuration = *duration;
}

std::optional<float> ReloadAnimation::GetAnimationDuration(IGun& gun) const {
    for (const Barrel& barrel : gun.gunBarrels()) {
        if (barrel.reloadAnimation.get() != this) continue;
        const IFireAbility* ability = gun.GetFireAbility();
        const AbilityConfigBase* config = ability ? ability->config() : nullptr;
        const float cooldown = config ? config->cooldown : 0.0f;
        // A cooldown of 1.5 and a delay of 0.5 give 0.9999 seconds. A cooldown no longer than the
        // delay, or a missing ability or config, gives 0.
        return std::max(cooldown - _delay - 0.0001f, 0.0f);
    }
    return std::nullopt;
}

}  // namespace game
