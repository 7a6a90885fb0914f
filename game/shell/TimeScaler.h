#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Slider.h"
#include "game/shell/TimeController.h"

namespace game {

/// A developer slider bound to the time scale: it follows the scale when something else
/// changes it, and changes it when the slider is moved.
class TimeScaler : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TimeScaler>& f) { f.Base<engine::Behaviour>(); }
    void OnCreate() override {
        _slider = gameObject().GetComponent<engine::Slider>();
        _previousValue = TimeController::timeScale();
    }
    void OnFrame() override {
        engine::Slider* slider = _slider.get();
        if (!slider) return;
        const float scale = TimeController::timeScale();
        if (!engine::Mathf::Approximately(scale, _previousValue)) {
            slider->SetValueWithoutNotify(scale);
            _previousValue = scale;
        } else if (!engine::Mathf::Approximately(slider->value(), _previousValue)) {
            TimeController::ChangeTimeScale(slider->value());
            _previousValue = slider->value();
        }
    }

private:
    engine::Ref<engine::Slider> _slider;
    float _previousValue = 0.0f;
};

}  // namespace game
