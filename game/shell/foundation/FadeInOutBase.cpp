/*
 * Runs a fade as a start time plus a direction: each step derives the parameter from the elapsed
 * time, passes it to the subclass through Lerp, and reports the end once through OnFaded. Requests
 * go through Start, which steps at once, so a fade of zero duration is finished before the request
 * returns.
 */
#include "game/shell/foundation/FadeInOutBase.h"

#include "engine/math/Mathf.h"
#include "game/shell/foundation/Errors.h"

namespace game {

float FadeInOutBase::GetTime() const {
    switch (timeKind()) {
        case TimeKind::Unscaled:
            return engine::Time::unscaledTime();
        case TimeKind::Scaled:
            return engine::Time::time();
    }
    throw ArgumentOutOfRangeError("timeKind", static_cast<long long>(timeKind()));
}

void FadeInOutBase::FadeStep() {
    if (_fadeDirection == FadeDirection::None) return;
    const float t =
        duration > 0.0f ? engine::Mathf::Clamp01((GetTime() - _timeStartedLerping) / duration) : 1.0f;
    Lerp(_fadeDirection == FadeDirection::In ? t : 1.0f - t);
    if (t < 1.0f) return;
    const FadeDirection finished = _fadeDirection;
    // The direction and status are settled before OnFaded runs, so a subclass can start another
    // fade from there without it being overwritten here.
    _fadeDirection = FadeDirection::None;
    fadeStatus = finished == FadeDirection::In ? FadeStatus::FadedIn : FadeStatus::FadedOut;
    OnFaded(finished);
}

void FadeInOutBase::Start(FadeDirection direction, FadeStatus status, bool forceRestart) {
    // If this step completes the old fade, the direction is None again and even a request for the
    // same direction starts a new one.
    if (isFading()) FadeStep();  // may finish the running fade
    if (!forceRestart && _fadeDirection == direction) return;
    const float now = GetTime();
    // A reversal keeps the start time: with a duration of 0.5, reversing a fade in after 0.2
    // seconds moves the parameter from 0.4 to 0.6, and 0.3 seconds remain.
    if (forceRestart || !isFading() || now - _timeStartedLerping >= duration) _timeStartedLerping = now;
    _fadeDirection = direction;
    fadeStatus = status;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    FadeStep();
}

void FadeInOutBase::FadeIn(bool forceRestart) {
    Start(FadeDirection::In, FadeStatus::FadingIn, forceRestart);
}
void FadeInOutBase::FadeOut(bool forceRestart) {
    Start(FadeDirection::Out, FadeStatus::FadingOut, forceRestart);
}

void FadeInOutBase::ToggleFade(bool forceRestart) {
    switch (fadeStatus) {
        case FadeStatus::FadingIn:
        case FadeStatus::FadedIn:
            FadeOut(forceRestart);
            return;
        case FadeStatus::FadingOut:
        case FadeStatus::FadedOut:
            FadeIn(forceRestart);
            return;
    }
    throw ArgumentOutOfRangeError("fadeStatus", static_cast<long long>(fadeStatus));
}

void FadeInOutBase::Restart() {
    _fadeDirection = FadeDirection::None;
    _timeStartedLerping = 0.0f;
    fadeStatus = FadeStatus::FadedOut;
}

void FadeInOutBase::OnEnable() {
    if (!pauseOnDisabled) return;
    // A start later than the last disable belongs to a fade requested in the meantime, which needs
    // no shift.
    if (_timeStartedLerping <= _timeDisabled) {
        // Started at 10, disabled at 10.2 and enabled at 15, the start moves to 14.8, so 0.2
        // seconds still count as elapsed.
        _timeStartedLerping += GetTime() - _timeDisabled;
        FadeStep();
    }
}

void FadeInOutBase::OnDisable() {
    if (pauseOnDisabled) _timeDisabled = GetTime();
}

}  // namespace game
