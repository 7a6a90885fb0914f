#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/shell/OptionEnumHelper.h"

namespace game {

/// The options page of the in-game and campaign-map menu: two volume sliders and seven toggle
/// groups bound to the settings, a restore-defaults button, a post-processing warning and a
/// cloud-save group that only the campaign map shows. Each toggle group holds one toggle per
/// value of its setting, in value order among its children. Closing the page (disabling it)
/// writes the preferences to disk.
class OptionsView : public engine::Behaviour {
public:
    static void Describe(engine::Fields<OptionsView>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_buttonDefaultOptions", &OptionsView::_buttonDefaultOptions);
        f.Field("_cloudSavedGamesTitleLabel", &OptionsView::_cloudSavedGamesTitleLabel);
        f.Field("_cloudSavedGamesGroup", &OptionsView::_cloudSavedGamesGroup);
        f.Field("_sliderSfxVolume", &OptionsView::_sliderSfxVolume);
        f.Field("_sliderMusicVolume", &OptionsView::_sliderMusicVolume);
        f.Field("_toggleGroupResolution", &OptionsView::_toggleGroupResolution);
        f.Field("_toggleGroupTextureQuality", &OptionsView::_toggleGroupTextureQuality);
        f.Field("_toggleGroupPostProcessing", &OptionsView::_toggleGroupPostProcessing);
        f.Field("_labelPostProcessingWarning", &OptionsView::_labelPostProcessingWarning);
        f.Field("_postProcessingOffWarning", &OptionsView::_postProcessingOffWarning);
        f.Field("_postProcessingHighWarning", &OptionsView::_postProcessingHighWarning);
        f.Field("_toggleGroupWaterReflections", &OptionsView::_toggleGroupWaterReflections);
        f.Field("_toggleGroupFrameRateLimit", &OptionsView::_toggleGroupFrameRateLimit);
        f.Field("_toggleGroupJoystickVisibility", &OptionsView::_toggleGroupJoystickVisibility);
        f.Field("_toggleGroupJoystickMode", &OptionsView::_toggleGroupJoystickMode);
    }
    static void Methods(engine::MethodTable<OptionsView>& m) {
        m.Base<engine::Behaviour>();
        m.Method("ShowCloudSavingDialog", &OptionsView::ShowCloudSavingDialog)
            .Method("ShowCloudLoadingDialog", &OptionsView::ShowCloudLoadingDialog);
    }

    /// Sets every control from the stored settings (raising their change events only with
    /// `sendCallback`), then the warning.
    void Refresh(bool sendCallback);
    /// The campaign map shows the cloud-save group (its Save and Load buttons) when a saves
    /// folder is set; a mission, or a game without a folder, hides it and lets gamepad focus
    /// skip it: no way up from the sound-effects slider, and each menu button leads left to it.
    void SetCloudSavedGamesEnabled(bool value, const std::vector<engine::Selectable*>& menuButtons);
    /// The cloud dialog of the current scene, saving or loading.
    void ShowCloudSavingDialog();
    void ShowCloudLoadingDialog();
    /// The restore-defaults button: the defaults, the controls and every label refreshed.
    void OnButtonDefaultOptions();

    static void InitializeButton(engine::Button* button, std::function<void()> action);
    static void InitializeSlider(engine::Slider* slider, float value, std::function<void(float)> callback);
    static void InitializeToggle(engine::Toggle* toggle, bool value, std::function<void(bool)> callback);
    /// Turns on the group's toggle at the value's index and the others off. With a toggle count
    /// other than the enumeration's value count the group's object is deactivated, the error
    /// "enumValues.Length != toggles.Length" is logged, and false returned.
    template <typename TEnum>
    static bool SetToggleGroupValue(engine::ToggleGroup* group, TEnum value, bool sendCallback);
    /// Sets the value without events and hooks each toggle so that turning it on calls back
    /// with its value.
    template <typename TEnum>
    static bool InitializeToggleGroup(engine::ToggleGroup* group, TEnum value,
                                      std::function<void(TEnum)> callback);
    /// Each sets one explicit neighbour, keeping the rest of the navigation.
    static void SetSelectableSelectOnUp(engine::Selectable* selectable, engine::Selectable* target);
    static void SetSelectableSelectOnLeft(engine::Selectable* selectable, engine::Selectable* target);
    static void SetSelectableSelectOnDown(engine::Selectable* selectable, engine::Selectable* target);
    static void SetSelectableSelectOnRight(engine::Selectable* selectable, engine::Selectable* target);

    void OnCreate() override;
    void OnDisable() override;

private:
    void RefreshPostProcessingWarning(PostProcessing value);

    engine::Ref<engine::Button> _buttonDefaultOptions;
    engine::Ref<engine::TextLabel> _cloudSavedGamesTitleLabel;
    engine::Ref<engine::RectTransform> _cloudSavedGamesGroup;
    engine::Ref<engine::Slider> _sliderSfxVolume;
    engine::Ref<engine::Slider> _sliderMusicVolume;
    engine::Ref<engine::ToggleGroup> _toggleGroupResolution;
    engine::Ref<engine::ToggleGroup> _toggleGroupTextureQuality;
    engine::Ref<engine::ToggleGroup> _toggleGroupPostProcessing;
    engine::Ref<engine::TextLabel> _labelPostProcessingWarning;
    std::string _postProcessingOffWarning = "Off: the picture loses its glow and colour effects.";
    std::string _postProcessingHighWarning = "High: bloom may slow older devices down.";
    engine::Ref<engine::ToggleGroup> _toggleGroupWaterReflections;
    engine::Ref<engine::ToggleGroup> _toggleGroupFrameRateLimit;
    engine::Ref<engine::ToggleGroup> _toggleGroupJoystickVisibility;
    engine::Ref<engine::ToggleGroup> _toggleGroupJoystickMode;
};

template <typename TEnum>
bool OptionsView::SetToggleGroupValue(engine::ToggleGroup* group, TEnum value, bool sendCallback) {
    if (!group) return false;
    // Every setting enumeration has three values.
    constexpr size_t kValues = 3;
    const std::vector<engine::Toggle*> toggles =
        group->gameObject().GetComponentsInChildren<engine::Toggle>(true);
    if (toggles.size() != kValues) {
        engine::Log::Error("enumValues.Length != toggles.Length", &group->gameObject());
        group->gameObject().SetActive(false);
        return false;
    }
    const int index = static_cast<int>(value);
    for (size_t i = 0; i < toggles.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        if (sendCallback)
            toggles[i]->SetIsOn(on);
        else
            toggles[i]->SetIsOnWithoutNotify(on);
    }
    return true;
}

template <typename TEnum>
bool OptionsView::InitializeToggleGroup(engine::ToggleGroup* group, TEnum value,
                                        std::function<void(TEnum)> callback) {
    if (!SetToggleGroupValue(group, value, false)) return false;
    const std::vector<engine::Toggle*> toggles =
        group->gameObject().GetComponentsInChildren<engine::Toggle>(true);
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->onValueChanged.AddListener([i, callback](bool on) {
            if (on && callback) callback(static_cast<TEnum>(i));
        });
    return true;
}

}  // namespace game
