#pragma once

#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A scroll position 0..1 with a handle whose length is the visible share of the content
/// (`size`, 0..1; 0 is the smallest handle). Dragging or pressing on it sets the value from
/// the pointer's position along its rectangle (left to right, or bottom to top when
/// vertical) while it is interactable. Setting the value raises `onValueChanged` when it
/// changed; the `WithoutNotify` form raises nothing.
class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    friend void DescribeEnum(EnumValues<Direction>& e) {
        e.Value("LeftToRight", Direction::LeftToRight)
            .Value("RightToLeft", Direction::RightToLeft)
            .Value("BottomToTop", Direction::BottomToTop)
            .Value("TopToBottom", Direction::TopToBottom);
    }
    static void Describe(Fields<Scrollbar>& f) {
        f.Base<Selectable>();
        f.Field("handleRect", &Scrollbar::handleRect);
        f.Field("direction", &Scrollbar::direction);
        f.Field("value", &Scrollbar::_value).Min(0.0).Max(1.0);
        f.Field("size", &Scrollbar::_size).Min(0.0).Max(1.0);
        f.Field("onValueChanged", &Scrollbar::onValueChanged);
    }
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    PersistentEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return _size; }
    /// Clamped to 0..1.
    void SetSize(float s);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& data);
    float _value = 0.0f;
    float _size = 0.2f;
};

}  // namespace engine
