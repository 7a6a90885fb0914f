#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::OnCreate() {
    if (RectTransform* rect = content.get()) {
        _restPosition = rect->anchoredPosition;
        _hasRest = true;
    }
    TakeSizes();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
    RectTransform* rect = content.get();
    if (!viewport || !rect) {
        TakeSizes();
        return;
    }
    if (!_hasRest) {
        _restPosition = rect->anchoredPosition;
        _hasRest = true;
    }
    rect->anchoredPosition = _restPosition;
    TakeSizes();
    onValueChanged.Invoke(rect->anchoredPosition);
}

void ScrollRect::TakeSizes() {
    const RectTransform* rect = content.get();
    const RectTransform* view = _viewport.get();
    if (!rect || !view) {
        _range = {0.0f, 0.0f};
        return;
    }
    const Vector2 over = rect->size() - view->size();
    _range = {std::max(over.x, 0.0f), std::max(over.y, 0.0f)};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    _dragging = isActiveAndEnabled();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* rect = content.get();
    if (!_dragging || !rect) return;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale =
        canvas && canvas->rootCanvas().scaleFactor > 0.0f ? canvas->rootCanvas().scaleFactor : 1.0f;
    Vector2 move = data.delta / scale;
    if (!horizontal) move.x = 0.0f;
    if (!vertical) move.y = 0.0f;
    if (move.x == 0.0f && move.y == 0.0f) return;
    Vector2 to = rect->anchoredPosition + move;
    if (_viewport) {
        to.x = std::clamp(to.x, _restPosition.x - _range.x, _restPosition.x);
        to.y = std::clamp(to.y, _restPosition.y, _restPosition.y + _range.y);
        if (to.x == rect->anchoredPosition.x && to.y == rect->anchoredPosition.y) return;
    }
    rect->anchoredPosition = to;
    onValueChanged.Invoke(rect->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

}  // namespace engine
