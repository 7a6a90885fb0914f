/*
 * Turns a press or drag into a value along the bar's rectangle and stores it through `Set`, where
 * the notifying and silent forms meet. Nothing here moves the handle; this code only keeps the
 * value and size.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::SetSize(float s) {
    _size = std::clamp(s, 0.0f, 1.0f);
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // A listener that sets the same value again stops here. The value is stored before the event,
    // so listeners already read the new one.
    if (v == _value) return;
    _value = v;
    if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    SetFromPointer(data);
}

void Scrollbar::SetFromPointer(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->screenRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0.0f) return;
    // On a bar starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when the
    // direction is right to left.
    float t = std::clamp(((vertical ? data.position.y - r.y : data.position.x - r.x)) / length, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetValue(t);
}

}  // namespace engine
