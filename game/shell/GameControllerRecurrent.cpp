/*
 * Builds a scene's interface panels by copying templates under this object, and keeps a reference
 * to each copy for later calls. The menu is copied on creation, while the tutorial, cloud and
 * credits panels wait for their first request. They all go through MakePanel, whose null result
 * leaves the reference empty, so a later request tries again.
 */
#include "game/shell/GameControllerRecurrent.h"

#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"

namespace game {

// Copies the template's whole object and looks up the T on the copy; the field name serves only
// the error text.
template <typename T>
T* GameControllerRecurrent::MakePanel(const engine::Ref<T>& panelTemplate, const char* field) {
    if (!panelTemplate) {
        engine::Log::Error(std::string("GameControllerRecurrent: '") + field + "' is not set", &gameObject());
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(&panelTemplate->gameObject(), &transform());
    return copy ? copy->GetComponent<T>() : nullptr;
}

void GameControllerRecurrent::OnCreate() {
    if (!_canvasMenuTemplate) return;  // a scene without an in-game menu
    if (Menu* menu = MakePanel(_canvasMenuTemplate, "_canvasMenuTemplate")) {
        _canvasMenuInstance = menu;
        menu->gameObject().SetActive(false);
    }
}

void GameControllerRecurrent::OnDestroy() {
    if (Menu* menu = _canvasMenuInstance.get()) engine::Destroy(&menu->gameObject());
}

// Only a new panel gets its canvas disabled; later calls return the same panel and leave the
// canvas as callers have set it.
TutorialController* GameControllerRecurrent::tutorialControllerInstance() {
    if (!_tutorialControllerInstance) {
        _tutorialControllerInstance = MakePanel(_tutorialControllerTemplate, "_tutorialControllerTemplate");
        if (auto* panel = _tutorialControllerInstance.get())
            if (auto* canvas = panel->gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    }
    return _tutorialControllerInstance.get();
}

CloudSavedGamesDialogController* GameControllerRecurrent::cloudSavedGamesDialogControllerInstance() {
    if (!_cloudSavedGamesDialogControllerInstance) {
        _cloudSavedGamesDialogControllerInstance =
            MakePanel(_cloudSavedGamesDialogControllerTemplate, "_cloudSavedGamesDialogControllerTemplate");
        if (auto* panel = _cloudSavedGamesDialogControllerInstance.get())
            if (auto* canvas = panel->gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    }
    return _cloudSavedGamesDialogControllerInstance.get();
}

void GameControllerRecurrent::ShowCredits(std::function<void()> onFinishedAction) {
    if (!_creditsGuiInstance)
        _creditsGuiInstance = MakePanel(_creditsGuiTemplate, "_creditsGuiTemplate");
    else
        _creditsGuiInstance->gameObject().SetActive(true);
    // The action is moved only in the first branch, so the second still holds it. It is tested
    // there because calling an empty std::function throws.
    if (CreditsDisplay* credits = _creditsGuiInstance.get()) {
        credits->SetOnFinishedAction(std::move(onFinishedAction));
    } else if (onFinishedAction) {
        onFinishedAction();  // nothing to show: the caller still goes on
    }
}

}  // namespace game
