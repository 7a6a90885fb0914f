/*
 * Owns the cloned animations of one element and tracks them as a single run. Restart begins the
 * run, StepAnimations advances it and detects its end, and OnTargetStateRestarted is kept apart so
 * a caller can change the target's state between the two calls. Play does both at once.
 */
#include "game/ui/kit/UIAnimator.h"

#include "engine/ui/RectTransform.h"

namespace game {

int UIAnimator::GetAnimationConfigurationsCount() const {
    return static_cast<int>(_animationConfigurations.size());
}

void UIAnimator::Initialize() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    // The instance list holds raw pointers into _owned, so both are cleared together.
    _animationInstances.clear();
    _owned.clear();
    _animationInstances.reserve(static_cast<size_t>(GetAnimationConfigurationsCount()));
    InstantiateAnimations(_animationConfigurations, this);
    _isInitialized = true;
}

void UIAnimator::Restart() {
    // Sampled before the loop so that one answer applies to every instance.
    const bool running = isRunning();
    for (IAnimation* a : _animationInstances)
        if (!running || a->isRestartWhileRunningEnabled()) a->Restart();
    _isRunning = true;
    OnAnimationsStarted();
}

void UIAnimator::Play() {
    Restart();
    OnTargetStateRestarted();
}

void UIAnimator::OnTargetStateRestarted() {
    for (IAnimation* a : _animationInstances)
        if (a->restartedOnCurrentFrame()) a->OnTargetStateRestarted();
}

void UIAnimator::OnAnimationsStarted() {
    AnimationEffects::Play(_onStartedSfx.get(), _onStartedSfxAudioScale, _onStartedCameraShakes,
                           _onStartedCameraShakesScale);
}

void UIAnimator::OnAnimationsEnded() {
    AnimationEffects::Play(_onEndedSfx.get(), _onEndedSfxAudioScale, _onEndedCameraShakes,
                           _onEndedCameraShakesScale);
}

void UIAnimator::StepAnimations() {
    bool any = false;
    for (IAnimation* a : _animationInstances) {
        a->Step();
        any = any || a->isRunning();
    }
    // Fires only on the step where a run goes from running to idle. With no instances, a restarted
    // run ends on its next step.
    if (_isRunning && !any) OnAnimationsEnded();
    _isRunning = any;
}

}  // namespace game
