#pragma once

#include "engine/core/Log.h"
#include "game/shell/foundation/Errors.h"

namespace game {

template <typename TValue, typename TInstance>
void AnimatedLerpBase<TValue, TInstance>::Animate(AnimatedLerpState target) {
    if (target != AnimatedLerpState::AnimatingIn && target != AnimatedLerpState::AnimatingOut) {
        engine::Log::Error("Animation direction invalid.");
        return;
    }
    const float now = GetTime();
    if (isPlaying() && target != _state)
        _timeStartedLerping = (now - _timeStartedLerping) + now - _duration;  // continue from the current t
    else
        _timeStartedLerping = now;
    SetState(target);
}

template <typename TValue, typename TInstance>
float AnimatedLerpBase<TValue, TInstance>::GetTime() const {
    switch (_timeKind) {
        case TimeKind::Unscaled:
            return engine::Time::unscaledTime();
        case TimeKind::Scaled:
            return engine::Time::time();
    }
    throw ArgumentOutOfRangeError("_timeKind", static_cast<long long>(_timeKind));
}

}  // namespace game
