/*
 * Binds the widgets of the options page to the static settings in `Options`, in both directions.
 * `OnCreate` reads each setting into its control and hooks the control to the matching setter, so
 * a player's change goes straight through; `Refresh` carries values the other way after the
 * defaults are restored. No setting is copied into the page, which asks `Options` again whenever
 * it needs one. The rest hides or opens the cloud-save part and rewires gamepad focus around it.
 */
#include "game/shell/OptionsView.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/shell/GameController.h"
#include "game/shell/IOptionUi.h"
#include "game/shell/Options.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/services/CloudSavedGamesDialogController.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/kit/UIExtensions.h"

namespace game {

void OptionsView::InitializeButton(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

// Nothing here removes a listener, so this belongs in one-time set-up; later changes of the shown
// value go through `Refresh`. A page without the slider is allowed and simply skips it.
void OptionsView::InitializeSlider(engine::Slider* slider, float value, std::function<void(float)> callback) {
    if (!slider) return;
    UIExtensions::Set(slider, value, false);
    slider->onValueChanged.AddListener(std::move(callback));
}

void OptionsView::InitializeToggle(engine::Toggle* toggle, bool value, std::function<void(bool)> callback) {
    if (!toggle) return;
    UIExtensions::Set(toggle, value, false);
    toggle->onValueChanged.AddListener(std::move(callback));
}

// A null `target` is valid and leaves no way out in that direction, which
// `SetCloudSavedGamesEnabled` relies on. The mode is switched for the whole control, so after this
// call the other three directions depend on the neighbours already stored in it.
void OptionsView::SetSelectableSelectOnUp(engine::Selectable* selectable, engine::Selectable* target) {
    if (!selectable) return;
    selectable->navigation.mode = engine::Navigation::Mode::Explicit;
    selectable->navigation.selectOnUp = target;
}
void OptionsView::SetSelectableSelectOnLeft(engine::Selectable* selectable, engine::Selectable* target) {
    if (!selectable) return;
    selectable->navigation.mode = engine::Navigation::Mode::Explicit;
    selectable->navigation.selectOnLeft = target;
}
void OptionsView::SetSelectableSelectOnDown(engine::Selectable* selectable, engine::Selectable* target) {
    if (!selectable) return;
    selectable->navigation.mode = engine::Navigation::Mode::Explicit;
    selectable->navigation.selectOnDown = target;
}
void OptionsView::SetSelectableSelectOnRight(engine::Selectable* selectable, engine::Selectable* target) {
    if (!selectable) return;
    selectable->navigation.mode = engine::Navigation::Mode::Explicit;
    selectable->navigation.selectOnRight = target;
}

void OptionsView::OnCreate() {
    // 1. Each control set to its setting without an event, then bound to it.
    InitializeButton(_buttonDefaultOptions.get(), [this] { OnButtonDefaultOptions(); });
    InitializeSlider(_sliderSfxVolume.get(), Options::sfxVolume(), [](float v) { Options::SetSfxVolume(v); });
    InitializeSlider(_sliderMusicVolume.get(), Options::musicVolume(),
                     [](float v) { Options::SetMusicVolume(v); });
    // A toggle's place among the group's children becomes the enumeration value. Moving from Low
    // (0) to Medium (1) turns child 0 off, which the hook ignores, and child 1 on, which calls
    // back with `static_cast<ResolutionTier>(1)`, so the tier is set once per choice.
    InitializeToggleGroup<ResolutionTier>(_toggleGroupResolution.get(), Options::resolutionTier(),
                                          [](ResolutionTier v) { Options::SetResolutionTier(v); });
    InitializeToggleGroup<TextureQuality>(_toggleGroupTextureQuality.get(), Options::textureQuality(),
                                          [](TextureQuality v) { Options::SetTextureQuality(v); });
    // Unlike the other settings, this one also changes something on the page itself, so its
    // callback captures `this` and updates the warning from the value just chosen.
    InitializeToggleGroup<PostProcessing>(_toggleGroupPostProcessing.get(), Options::postProcessing(),
                                          [this](PostProcessing v) {
                                              Options::SetPostProcessing(v);
                                              RefreshPostProcessingWarning(v);
                                          });
    InitializeToggleGroup<WaterReflections>(_toggleGroupWaterReflections.get(), Options::waterReflections(),
                                            [](WaterReflections v) { Options::SetWaterReflections(v); });
    InitializeToggleGroup<FrameRateLimit>(_toggleGroupFrameRateLimit.get(), Options::frameRateLimit(),
                                          [](FrameRateLimit v) { Options::SetFrameRateLimit(v); });
    InitializeToggleGroup<JoystickVisibility>(
        _toggleGroupJoystickVisibility.get(), Options::joystickVisibility(),
        [](JoystickVisibility v) { Options::SetJoystickVisibility(v); });
    InitializeToggleGroup<JoystickMode>(_toggleGroupJoystickMode.get(), Options::joystickMode(),
                                        [](JoystickMode v) { Options::SetJoystickMode(v); });
    // The silent set-up above never reaches the post-processing callback, so the first warning has
    // to be chosen here.
    RefreshPostProcessingWarning(Options::postProcessing());
}

void OptionsView::OnDisable() {
    // The one flush of the game: what the page changed is on disk once it closes.
    engine::PlayerPrefs::Save();
}

void OptionsView::OnButtonDefaultOptions() {
    Options::RestoreDefaults();
    // Events stay off because each one would run a setter, which stores its value: the keys that
    // `RestoreDefaults` has just deleted would be written back.
    Refresh(false);
    for (IOptionUi* label : gameObject().GetComponentsInChildren<IOptionUi>(true))
        label->RefreshValuePresentation();
}

// Missing sliders and groups are skipped, and a group that fails its toggle count hides itself
// without stopping the ones after it, which is why the results are ignored. Passing true runs the
// setters as controls change, so settings are applied and stored again.
void OptionsView::Refresh(bool sendCallback) {
    if (auto* s = _sliderSfxVolume.get()) UIExtensions::Set(s, Options::sfxVolume(), sendCallback);
    if (auto* s = _sliderMusicVolume.get()) UIExtensions::Set(s, Options::musicVolume(), sendCallback);
    SetToggleGroupValue(_toggleGroupResolution.get(), Options::resolutionTier(), sendCallback);
    SetToggleGroupValue(_toggleGroupTextureQuality.get(), Options::textureQuality(), sendCallback);
    SetToggleGroupValue(_toggleGroupPostProcessing.get(), Options::postProcessing(), sendCallback);
    SetToggleGroupValue(_toggleGroupWaterReflections.get(), Options::waterReflections(), sendCallback);
    SetToggleGroupValue(_toggleGroupFrameRateLimit.get(), Options::frameRateLimit(), sendCallback);
    SetToggleGroupValue(_toggleGroupJoystickVisibility.get(), Options::joystickVisibility(), sendCallback);
    SetToggleGroupValue(_toggleGroupJoystickMode.get(), Options::joystickMode(), sendCallback);
    RefreshPostProcessingWarning(Options::postProcessing());
}

void OptionsView::RefreshPostProcessingWarning(PostProcessing value) {
    // Points at a member string or at the static empty one, so the choice copies no text. The
    // choice comes before the label check, so a value outside the enumeration throws even on a
    // page that has no warning label.
    const std::string* text = nullptr;
    static const std::string none;
    switch (value) {
        case PostProcessing::High:
            text = &_postProcessingHighWarning;
            break;
        case PostProcessing::Off:
            text = &_postProcessingOffWarning;
            break;
        case PostProcessing::Low:
            text = &none;
            break;
        default:
            throw ArgumentOutOfRangeError("value", static_cast<long long>(value));
    }
    engine::TextLabel* label = _labelPostProcessingWarning.get();
    if (!label) return;
    // Low ends here, and so do Off and High if their own text is set to empty: the label's object
    // is hidden instead of showing a blank line.
    if (text->empty()) {
        label->gameObject().SetActive(false);
        return;
    }
    label->text = *text;
    label->gameObject().SetActive(true);
}

namespace {

// Each step of the lookup may give null, for instance when no game controller exists, and the
// request is then dropped silently.
void ShowCloudDialog(CloudSavedGamesDialogDesignation designation) {
    GameController* game = GameController::instance.get();
    GameControllerRecurrent* recurrent = game ? game->recurrentInstance() : nullptr;
    if (auto* dialog = recurrent ? recurrent->cloudSavedGamesDialogControllerInstance() : nullptr)
        dialog->ShowDialog(designation);
}

}  // namespace

void OptionsView::ShowCloudSavingDialog() {
    ShowCloudDialog(CloudSavedGamesDialogDesignation::CloudSaving);
}

void OptionsView::ShowCloudLoadingDialog() {
    ShowCloudDialog(CloudSavedGamesDialogDesignation::CloudLoading);
}

void OptionsView::SetCloudSavedGamesEnabled(bool value, const std::vector<engine::Selectable*>& menuButtons) {
    // Without a saves folder there is nothing to save to or load from.
    SocialManager* social = SocialManager::instance.get();
    // `value` is narrowed from what the caller wants to what is possible; the services are asked
    // only if the caller wants the group and a social manager exists.
    value = value && social && social->services().savedGamesAvailable();
    if (auto* title = _cloudSavedGamesTitleLabel.get()) title->gameObject().SetActive(value);
    if (auto* group = _cloudSavedGamesGroup.get()) group->gameObject().SetActive(value);
    // While the group is shown, the stored navigation is left alone; only hiding it needs the
    // rewiring below.
    if (value) return;
    engine::Slider* sfx = _sliderSfxVolume.get();
    SetSelectableSelectOnUp(sfx, nullptr);
    // If the page has no sound-effects slider, `sfx` is null and the menu buttons lose their left
    // neighbour.
    for (engine::Selectable* button : menuButtons) SetSelectableSelectOnLeft(button, sfx);
}

}  // namespace game
