/*
 * Shows a dialog for one cloud save or load, signing the player in first when needed. ShowDialog
 * stores the requested operation, PerformDialogDesignation starts it, and outcomes come back
 * through SetDesignationSuccess, which stores the result and unlocks the OK button.
 * OnOkButtonClick then reads both stored values to decide whether to load the start scene.
 */
#include "game/shell/services/CloudSavedGamesDialogController.h"

#include "game/shell/GameController.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/services/SocialManager.h"

namespace game {

void CloudSavedGamesDialogController::OnCreate() {
    if (!_canvas) _canvas = gameObject().GetComponent<engine::Canvas>();
    if (engine::Canvas* c = _canvas.get()) {
        c->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        c->sortingOrder = SortingOrder;
    }
    if (engine::Button* ok = _okButton.get()) ok->onClick.AddListener([this] { OnOkButtonClick(); });
}

void CloudSavedGamesDialogController::OnEnable() {
    // The button stays locked until a result arrives, so the dialog cannot be confirmed halfway.
    if (engine::Button* ok = _okButton.get()) ok->interactable = false;
}

void CloudSavedGamesDialogController::SetStatus(const std::string& message) {
    if (engine::TextLabel* status = _labelStatus.get()) status->SetText(message);
}

void CloudSavedGamesDialogController::ShowDialog(CloudSavedGamesDialogDesignation dialogDesignation) {
    const char* title = nullptr;
    switch (dialogDesignation) {
        case CloudSavedGamesDialogDesignation::CloudSaving:
            title = "CLOUD SAVING";
            break;
        case CloudSavedGamesDialogDesignation::CloudLoading:
            title = "CLOUD LOADING";
            break;
        default:
            // Thrown before any member or label changes, so a bad value leaves the dialog as it
            // was.
            throw ArgumentOutOfRangeError("dialogDesignation",
                                          std::to_string(static_cast<int>(dialogDesignation)));
    }
    _dialogDesignation = dialogDesignation;
    if (engine::TextLabel* label = _labelTitle.get()) label->SetText(title);
    SetStatus("");
    if (engine::Canvas* c = _canvas.get()) c->SetEnabled(true);
    gameObject().SetActive(true);
    if (FadeInOut* fade = _panelFadeInOut.get()) {
        fade->gameObject().SetActive(true);
        fade->FadeIn(true);
    }
    // Locked here as well, since showing a dialog that is already active need not run OnEnable
    // again.
    if (engine::Button* ok = _okButton.get()) ok->interactable = false;

    SocialManager* social = SocialManager::instance.get();
    if (social && social->authenticated()) {
        PerformDialogDesignation();
    } else if (social && social->authenticating()) {
        // A sign-in already under way is not waited for; the dialog reports code 1 at once.
        SetDesignationSuccess(
            false, "<color=yellow>Authentication failed (Error Code: 1). Please try again later.</color>");
    } else {
        SetStatus("<color=white>Authenticating...</color>");
        auto failed = [this] {
            SetDesignationSuccess(
                false,
                "<color=yellow>Authentication failed (Error Code: 2). Please try again later.</color>");
        };
        if (!social) return failed();
        engine::Ref<CloudSavedGamesDialogController> self = this;
        // The reply may come after the dialog is gone, so self is tested before anything else;
        // failed holds a raw this and must run only after that test.
        social->Authenticate(false, false, [self, failed](bool success) {
            if (!self) return;
            if (success)
                self->PerformDialogDesignation();
            else
                failed();
        });
    }
}

void CloudSavedGamesDialogController::PerformDialogDesignation() {
    SocialManager* social = SocialManager::instance.get();
    engine::Ref<CloudSavedGamesDialogController> self = this;
    // Makes the completion callback for either operation. It keeps only the pointer to the success
    // text, so pass string literals or other text that outlives the request.
    auto report = [self](const char* success) {
        return [self, success](bool ok) {
            if (!self) return;
            self->SetDesignationSuccess(
                ok,
                ok ? success : "<color=yellow>Failed to sync cloud saves. Please try again later.</color>");
        };
    };
    if (_dialogDesignation == CloudSavedGamesDialogDesignation::CloudLoading) {
        SetStatus("<color=white>Loading...</color>");
        auto done = report("<color=green>Game loaded from cloud successfully.</color>");
        // Without a social manager the load is reported as failed, so the button still unlocks.
        if (social)
            social->LoadFromCloud(done);
        else
            done(false);
        return;
    }
    SetStatus("<color=white>Saving...</color>");
    GameController* game = GameController::instance.get();
    SocialManager::SaveToCloud(game ? game->playerProfile : nullptr,
                               report("<color=green>Game saved to cloud successfully.</color>"));
}

void CloudSavedGamesDialogController::SetDesignationSuccess(bool value, const std::string& message) {
    // Stored before the button unlocks, so a click reads the outcome of this request.
    _designationSuccess = value;
    SetStatus(message);
    if (engine::Button* ok = _okButton.get()) {
        ok->interactable = true;
        ok->UpdateSelectionState();
    }
}

void CloudSavedGamesDialogController::OnOkButtonClick() {
    if (FadeInOut* fade = _panelFadeInOut.get())
        fade->FadeOut(false);
    else
        HideDialog();
    // Only a successful load goes on to the start scene; after a save or a failure OK just closes
    // the dialog.
    if (_designationSuccess && _dialogDesignation == CloudSavedGamesDialogDesignation::CloudLoading)
        if (GameController* game = GameController::instance.get())
            game->LoadScene("start_scene", true, false);
}

void CloudSavedGamesDialogController::HideDialog() {
    gameObject().SetActive(false);
}

}  // namespace game
