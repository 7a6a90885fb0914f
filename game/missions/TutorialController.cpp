/*
 * Shows a tutorial picture and remembers in the player preferences that it was dismissed. Showing
 * only notes which flag is due; `Dismiss`, reached from the OK button or from confirm and cancel,
 * starts the fade and writes that flag.
 */
#include "game/missions/TutorialController.h"

#include "engine/input/InputMapping.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {
const char* KeyOf(TutorialOpportunity opportunity) {
    switch (opportunity) {
        case TutorialOpportunity::FirstMissionStart:
            return "FirstMissionStart";
    }
    // Thrown before the canvas or the due flag is touched, so an unknown opportunity changes
    // nothing.
    throw ArgumentOutOfRangeError("tutorialOpportunity", static_cast<long long>(opportunity));
}
}  // namespace

void TutorialController::OnCreate() {
    if (_canvas) _canvas->sortingOrder = SortingOrder;
    if (_okButton) _okButton->onClick.AddListener([this] { Dismiss(); });
}

void TutorialController::ShowTutorialIfNecessary(TutorialOpportunity tutorialOpportunity,
                                                 bool skipStoredFlag) {
    const char* key = KeyOf(tutorialOpportunity);
    if (!skipStoredFlag && engine::PlayerPrefs::GetInt(key, 0) == 1) return;
    if (_image) _image->sprite = _tutorial1Sprite;
    if (_canvas) {
        _canvas->SetEnabled(true);
        _canvas->gameObject().SetActive(true);
    }
    if (_panelFadeInOut) _panelFadeInOut->FadeIn(true);
    if (!skipStoredFlag) _flagToStore = key;  // shown again from the menu, a due flag stays due
}

void TutorialController::OnFrame() {
    // The canvas is still up during the fade-out, so without the direction test a second press
    // would dismiss the picture again.
    if (!isShown() ||
        (_panelFadeInOut && _panelFadeInOut->fadeDirection() == FadeInOutBase::FadeDirection::Out))
        return;
    engine::InputPlayer& player = engine::InputMapping::Current().player();
    // The overlay filter is asked only once a button has gone down.
    if ((player.GetButtonDown("UIConfirm") || player.GetButtonDown("UICancel")) &&
        GameController::FilterOverlayDialogInput(this))
        Dismiss();
}

void TutorialController::HideTutorial() {
    if (_canvas) _canvas->gameObject().SetActive(false);
}

void TutorialController::Dismiss() {
    // With a fade, the canvas object stays active until the faded-out event calls `HideTutorial`;
    // without one it is hidden at once.
    if (_panelFadeInOut)
        _panelFadeInOut->FadeOut(false);
    else
        HideTutorial();
    if (_flagToStore.empty()) return;
    engine::PlayerPrefs::SetInt(_flagToStore, 1);
    engine::PlayerPrefs::Save();
    // Clearing the key makes a repeated `Dismiss` skip the preferences.
    _flagToStore.clear();
}

bool TutorialController::isShown() const {
    return _canvas && _canvas->enabled() && _canvas->gameObject().activeInHierarchy();
}

}  // namespace game
