#include "game/controls/UIPointerEx.h"

#include "engine/input/Cursor.h"
#include "engine/ui/Graphic.h"
#include "game/camera/GUICamera.h"
#include "game/controls/JoystickController.h"

namespace game {

void UIPointerEx::OnCreate() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        g->raycastTarget = false;
    if (_hideHardwarePointer) engine::Cursor::SetVisible(false);
    if (_autoSort) transform().SetAsLastSibling();
    GetDependencies();
}

void UIPointerEx::SetAutoSort(bool value) {
    if (value == _autoSort) return;
    _autoSort = value;
    if (value) transform().SetAsLastSibling();
}

void UIPointerEx::GetDependencies() {
    engine::Canvas* canvas = nullptr;
    for (const engine::Transform* t = transform().parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<engine::Canvas>();
    _canvas = canvas;
    _canvasRectTransform = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void UIPointerEx::TryInitializeCanvas() {
    engine::Canvas* canvas = _canvas.get();
    if (!canvas) return;
    if (_canvasInitialized && canvas->worldCamera) return;
    GUICamera* gui = GUICamera::instance.get();
    engine::Camera* camera = gui ? gui->camera() : nullptr;
    if (!camera) return;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    _canvasInitialized = true;
}

void UIPointerEx::OnFrame() {
    TryInitializeCanvas();
    if (!JoystickController::IsAnyJoystickConnected(false)) return;
    if (_autoSort && transform().parent() &&
        transform().GetSiblingIndex() != transform().parent()->childCount() - 1)
        transform().SetAsLastSibling();
}

void UIPointerEx::OnScreenPositionChanged(engine::Vector2 screenPosition) {
    engine::RectTransform* canvasRect = _canvasRectTransform.get();
    if (!canvasRect || !_rectTransform || !JoystickController::IsAnyJoystickConnected(false)) return;
    TryInitializeCanvas();
    const float scale = _canvas && _canvas->scaleFactor > 0.0f ? _canvas->scaleFactor : 1.0f;
    const engine::Vector2 size = canvasRect->size();
    // Local to the canvas's centre, then half the height up: the bottom centre is the origin.
    const engine::Vector2 local = screenPosition / scale - size * 0.5f;
    _rectTransform->anchoredPosition = engine::Vector2(local.x, local.y + size.y * 0.5f);
}

}  // namespace game
