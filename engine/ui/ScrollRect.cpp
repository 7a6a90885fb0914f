/*
 * Scrolls by moving the content's anchored position, which is the one record of where the view
 * stands. Drags, scrollbars and `SetNormalizedPosition` write it, and `OnAfterFrame` copies it
 * back to the scrollbars without notifying, so the two sides do not call each other in a loop.
 * Positions are measured from the rest position within `_range`, which is not followed live: it
 * must be taken again when the content or viewport changes size.
 */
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
    // Taken once only, so a later attach returns the content to its first rest position and not to
    // wherever it was scrolled.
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
    // Content 1000 high in a viewport 400 high can scroll 600; content smaller than the viewport
    // gives 0, not a negative range.
    const Vector2 over = rect->size() - view->size();
    _range = {std::max(over.x, 0.0f), std::max(over.y, 0.0f)};
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* rect = content.get();
    if (!rect) return {0.0f, 0.0f};
    // Content moves left and up as it scrolls, so the signs differ. With rest 0 and range 600 on
    // both axes, x at -150 gives 0.25 and y at 150 gives 1 - 0.25 = 0.75.
    Vector2 p{0.0f, 0.0f};
    if (_range.x > 0.0f)
        p.x = std::clamp((_restPosition.x - rect->anchoredPosition.x) / _range.x, 0.0f, 1.0f);
    if (_range.y > 0.0f)
        p.y = std::clamp(1.0f - (rect->anchoredPosition.y - _restPosition.y) / _range.y, 0.0f, 1.0f);
    return p;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* rect = content.get();
    if (!rect) return;
    // An axis without range keeps its position, yet the event below is still raised.
    if (_range.x > 0.0f)
        rect->anchoredPosition.x = _restPosition.x - std::clamp(position.x, 0.0f, 1.0f) * _range.x;
    if (_range.y > 0.0f)
        rect->anchoredPosition.y = _restPosition.y + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * _range.y;
    onValueChanged.Invoke(rect->anchoredPosition);
}

void ScrollRect::OnEnable() {
    // The listeners stay on the scrollbars while the view is disabled, so enabling it again must
    // not add a second set. `OnScrollbarMoved` ignores calls in the meantime.
    if (_listening) return;
    _listening = true;
    // The scrollbars call back through a weak handle: either side may go first.
    Ref<ScrollRect> self(this);
    if (Scrollbar* bar = horizontalScrollbar.get())
        bar->onValueChanged.AddListener([self](float v) {
            if (self) self->OnScrollbarMoved(0, v);
        });
    if (Scrollbar* bar = verticalScrollbar.get())
        bar->onValueChanged.AddListener([self](float v) {
            if (self) self->OnScrollbarMoved(1, v);
        });
}

void ScrollRect::OnScrollbarMoved(int axis, float value) {
    if (!isActiveAndEnabled()) return;
    // Reads both axes first, so that moving one scrollbar leaves the other axis where it is.
    Vector2 p = normalizedPosition();
    p[axis] = value;
    SetNormalizedPosition(p);
}

void ScrollRect::OnAfterFrame() {
    const RectTransform* rect = content.get();
    const RectTransform* view = _viewport.get();
    if (!rect || !view) return;
    const Vector2 c = rect->size(), v = view->size();
    const Vector2 p = normalizedPosition();
    if (Scrollbar* bar = horizontalScrollbar.get()) {
        // A viewport of 400 over content of 1000 gives a handle of 0.4; content without width
        // fills the bar.
        bar->SetSize(c.x > 0.0f ? std::min(1.0f, v.x / c.x) : 1.0f);
        bar->SetValueWithoutNotify(p.x);
    }
    if (Scrollbar* bar = verticalScrollbar.get()) {
        bar->SetSize(c.y > 0.0f ? std::min(1.0f, v.y / c.y) : 1.0f);
        bar->SetValueWithoutNotify(p.y);
    }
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
    // The pointer moves in pixels and the content in canvas units: 30 pixels at scale factor 2
    // move it by 15.
    Vector2 move = data.delta / scale;
    if (!horizontal) move.x = 0.0f;
    if (!vertical) move.y = 0.0f;
    if (move.x == 0.0f && move.y == 0.0f) return;
    Vector2 to = rect->anchoredPosition + move;
    // Without a viewport the range is 0, and clamping to it would pin the content to its rest
    // position.
    if (_viewport) {
        to.x = std::clamp(to.x, _restPosition.x - _range.x, _restPosition.x);
        to.y = std::clamp(to.y, _restPosition.y, _restPosition.y + _range.y);
        // Pulling further at a limit changes nothing, so no event is raised.
        if (to.x == rect->anchoredPosition.x && to.y == rect->anchoredPosition.y) return;
    }
    rect->anchoredPosition = to;
    onValueChanged.Invoke(rect->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

}  // namespace engine
