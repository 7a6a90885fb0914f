#include "game/missions/TutorialController.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {
const char* KeyOf(TutorialOpportunity opportunity) {
    switch (opportunity) {
        case TutorialOpportunity::FirstMissionStart:
            return "FirstMissionStart";
    }
    throw ArgumentOutOfRangeError("tutorialOpportunity", static_cast<long long>(opportunity));
}
}  // namespace

void TutorialController::OnCreate() {
    if (_canvas) _canvas->sortingOrder = SortingOrder;
    if (_okButton) _okButton->onClick.AddListener([this] { OnOkButtonClicked(); });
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
    if (!skipStoredFlag) engine::PlayerPrefs::SetInt(key, 1);
}

void TutorialController::HideTutorial() {
    if (_canvas) _canvas->gameObject().SetActive(false);
}

void TutorialController::OnOkButtonClicked() {
    if (_panelFadeInOut) _panelFadeInOut->FadeOut(false);
}

}  // namespace game
