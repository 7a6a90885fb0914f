#pragma once

#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A value between `minValue` and `maxValue` set by dragging. Setting the value clamps it (and
/// rounds it with `wholeNumbers`) and raises `onValueChanged` when it changed; the
/// `WithoutNotify` form raises nothing. A pointer pressed or dragged on it sets the value from
/// its position across the slider's rectangle (left to right) while it is interactable.
///
/// The optional `fillRect` shows the value: whenever the value is set, and when the slider is
/// enabled, its anchors span the parent from the left edge to the normalised value
/// (anchorMin.x 0, anchorMax.x the value; the vertical anchors are left alone), so a fill
/// stretched over its parent with zero offsets covers exactly the chosen part of the range.
class Slider : public Selectable, public IDragHandler {
public:
    static void Describe(Fields<Slider>& f) {
        f.Base<Selectable>();
        f.Field("minValue", &Slider::minValue);
        f.Field("maxValue", &Slider::maxValue);
        f.Field("wholeNumbers", &Slider::wholeNumbers);
        f.Field("value", &Slider::_value);
        f.Field("onValueChanged", &Slider::onValueChanged);
        f.Field("fillRect", &Slider::fillRect);
    }
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    PersistentEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;  ///< stretched to the value; none: nothing is drawn for it

    float value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const {
        return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0.0f;
    }

    /// Places `fillRect` for the current value (the setters and enabling do this themselves).
    void UpdateVisuals();

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void SetFromPointer(const PointerEventData& data);
    void Set(float value, bool notify);
    float _value = 0.0f;
};

}  // namespace engine
