#pragma once

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Slider.h"

namespace game {

/// Snaps its slider to `pivotValue` each frame while the value is closer than
/// `pivotThreshold` (strictly).
class PivotSlider : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PivotSlider>& f) {
        f.Base<engine::Behaviour>();
        f.Field("pivotValue", &PivotSlider::pivotValue);
        f.Field("pivotThreshold", &PivotSlider::pivotThreshold);
    }
    float pivotValue = 0.0f;
    float pivotThreshold = 0.0f;

    void OnCreate() override { _slider = gameObject().GetComponent<engine::Slider>(); }
    void OnFrame() override {
        if (_slider && std::abs(_slider->value() - pivotValue) < pivotThreshold)
            _slider->SetValue(pivotValue);
    }

private:
    engine::Ref<engine::Slider> _slider;
};

}  // namespace game
