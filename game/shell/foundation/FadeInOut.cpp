#include "game/shell/foundation/FadeInOut.h"

#include "engine/math/Mathf.h"

namespace game {

engine::CanvasGroup& FadeInOut::canvasGroup() {
    if (!_canvasGroup) {
        engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
        if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
        _canvasGroup = group;
    }
    return *_canvasGroup;
}

void FadeInOut::BlockInputWhileFading() {
    // Input stays off from the start of any fade until a fade in has finished. A fade in that
    // already finished (a duration of 0) has given it back in `OnFaded`; a finished fade out
    // keeps it off.
    if (notInteractableWhileFading && fadeStatus != FadeStatus::FadedIn) canvasGroup().interactable = false;
}

void FadeInOut::FadeIn(bool forceRestart) {
    FadeInOutBase::FadeIn(forceRestart);
    BlockInputWhileFading();
}

void FadeInOut::FadeOut(bool forceRestart) {
    FadeInOutBase::FadeOut(forceRestart);
    BlockInputWhileFading();
}

void FadeInOut::OnEnable() {
    FadeInOutBase::OnEnable();
    if (autoFadeInOnEnable) FadeIn(autoFadeInOnEnableForceRestart);
}

void FadeInOut::Lerp(float t) {
    canvasGroup().alpha =
        minValue + (maxValue - minValue) * engine::Mathf::Clamp01(animationCurve.Evaluate(t));
}

void FadeInOut::OnFaded(FadeDirection direction) {
    if (direction == FadeDirection::In) {
        if (notInteractableWhileFading) canvasGroup().interactable = true;
        return;
    }
    onFadedOut.Invoke();
    if (deactivateOnFadedOut) gameObject().SetActive(false);
}

}  // namespace game
