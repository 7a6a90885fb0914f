/*
 * Refreshes the label on every slider change; the slider's new value is ignored because the base
 * class reads the stored setting.
 */
#pragma once

#include "engine/ui/Slider.h"
#include "game/shell/OptionUiBase.h"

namespace game {

/// The label of a volume slider.
class OptionUiSlider : public OptionUiBase<engine::Slider> {
public:
    static void Describe(engine::Fields<OptionUiSlider>& f) { f.Base<OptionUiBase<engine::Slider>>(); }

protected:
    void HookUiControlValueChanged(engine::Slider& uiControl) override {
        uiControl.onValueChanged.AddListener([this](float) { OnUiControlValueChanged(); });
    }
};

}  // namespace game
