/*
 * Builds an overlay canvas with two images and sizes them from an animated value. Showing enables
 * the component, whose OnFrame advances the lerp and redraws; hiding plays it back until the
 * lerp's listener disables the component again. Enabling and disabling also switch the canvas
 * object, so the bars are drawn only while the component is on.
 */
#include "game/fx/BlackBars.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
engine::Image* Bar(const char* name, engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->Stretch();
    auto* image = object->AddComponent<engine::Image>();
    // The bars are decoration and must not catch pointer input.
    image->raycastTarget = false;
    return image;
}
}  // namespace

void BlackBars::OnCreate() {
    engine::GameObject* canvasObject = engine::GameObject::Create("BlackBars", &transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = CanvasSortingOrder;
    canvasObject->AddComponent<engine::RectTransform>();
    _canvas = canvasObject;
    _bottom = Bar("Bottom", canvasObject->transform());
    _top = Bar("Top", canvasObject->transform());
    // The listener holds a Ref, tested before use, so a late call after this component has gone
    // does nothing.
    engine::Ref<BlackBars> self(this);
    _animation.onAnimationStateChanged.AddListener([self](AnimatedLerpState state) {
        if (self && state == AnimatedLerpState::AnimatedOut) self->SetEnabled(false);
    });
    SetEnabled(false);
}

void BlackBars::ShowAnimated() {
    // Must be enabled for the animation to move, as OnFrame is what updates it.
    SetEnabled(true);
    _animation.AnimateIn();
}

void BlackBars::HideAnimated() {
    _animation.AnimateOut();
}

float BlackBars::barHeight() const {
    return engine::Mathf::Lerp(0.0f, 0.5f, _t);
}

void BlackBars::OnEnable() {
    if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(true);
    // Redraws at once, so the canvas does not show anchors from an earlier run until the next
    // OnFrame.
    Draw();
}

void BlackBars::OnDisable() {
    if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(false);
}

void BlackBars::OnFrame() {
    _animation.Update();
    _t = _animation.animationCurveInstance().currentValue();
    Draw();
}

void BlackBars::Draw() {
    const float end = _animation.animationCurveInstance().end();
    // The alpha is the progress towards the curve's end value. With an end of 0.3 and _t at 0.15
    // it is 0.5, while each bar is 0.075 of the screen high. An end of 0 gives alpha 0 instead of
    // a division by zero.
    _color.a = end != 0.0f ? engine::Mathf::Clamp01(_t / end) : 0.0f;
    const float h = barHeight();
    if (engine::Image* bottom = _bottom.get()) {
        bottom->color = _color;
        auto* rect = bottom->gameObject().GetComponent<engine::RectTransform>();
        // Anchors are shares of the parent: the bottom bar spans 0 to h and the top one 1 - h to
        // 1, so both follow any screen size.
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, h};
    }
    if (engine::Image* top = _top.get()) {
        top->color = _color;
        auto* rect = top->gameObject().GetComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 1.0f - h};
        rect->anchorMax = {1.0f, 1.0f};
    }
}

}  // namespace game
