/*
 * Applies value changes to sliders, toggles and toggle groups and redraws them. A change is stored
 * first, then shown, then announced through onValueChanged, so a listener reads finished state. A
 * group and its toggles hold raw pointers to each other, so each destructor unlinks the other
 * side.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

void Slider::Set(float value, bool notify) {
    // The bounds are ordered first because std::clamp is undefined when low exceeds high; minValue
    // 10 with maxValue 0 still clamps to 0..10.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == _value) {
        UpdateVisuals();  // the range may have changed under an unchanged value
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = std::clamp(normalizedValue(), 0.0f, 1.0f);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : _toggles) t->_joined = nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
    // Joining again is harmless to the list: OnCreate and SetGroup may name the same group twice.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
    toggle._joined = this;
}

void ToggleGroup::Leave(Toggle& toggle) {
    _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), &toggle), _toggles.end());
    toggle._joined = nullptr;
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    // Indexed with the size read anew each turn, since a listener may join or leave toggles and
    // invalidate iterators.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* other = _toggles[i];
        if (other != &toggle && other->_isOn) {
            other->_isOn = false;
            other->UpdateGraphic();
            if (notify) other->onValueChanged.Invoke(false);
        }
    }
}

Toggle::~Toggle() {
    if (_joined) _joined->Leave(*this);
}

void Toggle::OnCreate() {
    // Joins the group held in _group, which a loaded field sets without registering the toggle.
    SetGroup(_group.get());
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_joined && _joined != group) _joined->Leave(*this);
    _group = group;
    if (group) group->Join(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    ToggleGroup* group = _group.get();
    if (!value && group && !group->allowSwitchOff && notify) return;  // the one on stays on
    // Stored before the group acts, so listeners of the toggles turned off already read this one
    // as on. Their false events come before this one's true.
    _isOn = value;
    UpdateGraphic();
    if (value && group) group->TurnedOn(*this, notify);
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->screenRect();
    const float w = r.width;
    if (w <= 0.0f) return;
    // With the rect at x 100, width 200 and the pointer at 150, t is 0.25; a range of 0..10 then
    // gives 2.5.
    const float t = std::clamp((data.position.x - r.x) / w, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace engine
