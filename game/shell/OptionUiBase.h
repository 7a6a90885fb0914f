/*
 * Keeps a text label in step with one stored setting, for whichever control type the template is
 * given. OnStart finds the control among the children, fills the label once and then calls the
 * derived class's hook, which subscribes to the control. Each change comes back through
 * OnUiControlValueChanged to RefreshValuePresentation. The text is read from Options and not from
 * the control, so it shows what is stored at the moment the listener runs.
 */
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/IOptionUi.h"
#include "game/shell/OptionEnumHelper.h"
#include "game/shell/Options.h"
#include "game/shell/foundation/Errors.h"

namespace game {

/// A label beside an options control that shows its setting's stored value as text (the
/// volumes show nothing). It refreshes when started and whenever its control changes.
template <typename TUiControl>
class OptionUiBase : public engine::Behaviour, public IOptionUi {
public:
    static void Describe(engine::Fields<OptionUiBase>& f) {
        // The `template` keyword is required because the type of `f` depends on TUiControl.
        f.template Base<engine::Behaviour>();
        f.Field("_option", &OptionUiBase::_option);
        f.Field("_labelValue", &OptionUiBase::_labelValue);
    }
    [[nodiscard]] TUiControl* uiControlValue() const { return _uiControlValue.get(); }
    [[nodiscard]] engine::TextLabel* labelValue() const { return _labelValue.get(); }

    void RefreshValuePresentation() override {
        engine::TextLabel* label = _labelValue.get();
        // The label is optional; without one there is nothing to write and the option is not
        // looked at.
        if (!label) return;
        switch (_option) {
            case Option::None:
                NotSpecified();
                return;
            case Option::VolumeSfx:
            case Option::VolumeMusic:
                return;
            case Option::Resolution:
                // The resolution text is the size's name, or "N/A", so it depends on the display
                // and not just on the tier.
                label->text = OptionEnumHelper::GetPresentation(Options::resolutionTier());
                return;
            case Option::TextureQuality:
                label->text = OptionEnumHelper::GetPresentation(Options::textureQuality());
                return;
            case Option::PostProcessing:
                label->text = OptionEnumHelper::GetPresentation(Options::postProcessing());
                return;
            case Option::FrameRateLimit:
                label->text = OptionEnumHelper::GetPresentation(Options::frameRateLimit());
                return;
            case Option::JoystickVisibility:
                label->text = OptionEnumHelper::GetPresentation(Options::joystickVisibility());
                return;
            case Option::JoystickMode:
                label->text = OptionEnumHelper::GetPresentation(Options::joystickMode());
                return;
            case Option::WaterReflections:
                label->text = OptionEnumHelper::GetPresentation(Options::waterReflections());
                return;
        }
        // There is no default case, so a number outside Option ends up here.
        throw ArgumentOutOfRangeError("_option", static_cast<long long>(_option));
    }

    void OnStart() override {
        _uiControlValue = gameObject().template GetComponentInChildren<TUiControl>(true);
        if (!_uiControlValue) {
            engine::Log::Error("Ui Control Value '" + gameObject().name + "' not found!", &gameObject());
            return;
        }
        // Checked here as well as in the refresh, because the refresh returns early without a
        // label. An unspecified option is logged either way and its control is not hooked.
        if (_option == Option::None) {
            NotSpecified();
            return;
        }
        RefreshValuePresentation();
        HookUiControlValueChanged(*_uiControlValue);
    }

protected:
    // Called once from OnStart with a control that was found, after the first refresh. An
    // implementation subscribes to the control and calls OnUiControlValueChanged from its
    // listener.
    virtual void HookUiControlValueChanged(TUiControl& uiControl) = 0;
    virtual void OnUiControlValueChanged() { RefreshValuePresentation(); }

private:
    void NotSpecified() {
        engine::Log::Error("Option '" + gameObject().name + "' not specified!", &gameObject());
    }

    // Found in OnStart and not described as a field, so it is null before then and stays null when
    // the search fails.
    engine::Ref<TUiControl> _uiControlValue;
    Option _option = Option::None;
    engine::Ref<engine::TextLabel> _labelValue;  ///< optional
};

}  // namespace game
