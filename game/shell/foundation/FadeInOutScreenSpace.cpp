/*
 * Builds a canvas and image at creation, then maps the fade parameter through a curve to the
 * image's alpha. Fading in activates the canvas and a finished fade out deactivates it. A finished
 * fade in can also record a start time, which the per-frame step watches to launch the automatic
 * fade out.
 */
#include "game/shell/foundation/FadeInOutScreenSpace.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FadeInOutScreenSpace::OnCreate() {
    engine::GameObject* canvasObject = engine::GameObject::Create("FadeInOutScreenSpace", &transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = CanvasSortingOrder;
    canvasObject->AddComponent<engine::RectTransform>();

    engine::GameObject* imageObject =
        engine::GameObject::Create("Image ScreenOverlay", &canvasObject->transform());
    auto* rect = imageObject->AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->pivot = {0.5f, 0.5f};
    auto* overlay = imageObject->AddComponent<engine::Image>();
    overlay->color = color;
    overlay->raycastTarget = true;

    _canvas = canvas;
    _image = overlay;
    // Starts hidden, so the overlay neither shows nor catches input before the first fade in.
    canvasObject->SetActive(false);
}

void FadeInOutScreenSpace::SetOverlayActive(bool active) {
    if (engine::Canvas* c = _canvas.get()) c->gameObject().SetActive(active);
}

void FadeInOutScreenSpace::FadeIn(bool forceRestart) {
    // An object never active yet builds its overlay when it is activated.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    SetOverlayActive(true);
    FadeInOutBase::FadeIn(forceRestart);
}

void FadeInOutScreenSpace::FadeStep() {
    FadeInOutBase::FadeStep();
    if (_autoFadeOutStartTime > 0.0f && engine::Time::time() > _autoFadeOutStartTime + autoFadeOutDelay) {
        // Must be cleared before the call below: FadeOut runs this same step again, and a start
        // time still pending would make it recurse without end.
        _autoFadeOutStartTime = -1.0f;
        FadeOut(false);
    }
}

void FadeInOutScreenSpace::Lerp(float t) {
    engine::Image* overlay = _image.get();
    if (!overlay) return;
    overlay->color.a = engine::Mathf::Clamp01(curve.Evaluate(t));
}

void FadeInOutScreenSpace::OnFaded(FadeDirection direction) {
    if (direction == FadeDirection::Out) {
        SetOverlayActive(false);
    } else if (autoFadeOut) {
        // With a delay of 0.5, a fade in finished at 12 fades out on the first step after 12.5.
        _autoFadeOutStartTime = engine::Time::time();
    }
}

}  // namespace game
