#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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
    rect->anchoredPosition += move;
    onValueChanged.Invoke(rect->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

}  // namespace engine
