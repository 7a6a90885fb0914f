#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/foundation/FadeInOut.h"

namespace game {

enum class CloudSavedGamesDialogDesignation { CloudSaving = 0, CloudLoading = 1 };

/// The modal cloud save and load dialog that the menu opens: it signs the player in when
/// needed, runs the save or the load, shows how it went and lets OK close it (after a
/// successful load OK reloads the campaign map).
class CloudSavedGamesDialogController : public engine::Behaviour {
public:
    static constexpr int SortingOrder = 10000;
    static void Describe(engine::Fields<CloudSavedGamesDialogController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_canvas", &CloudSavedGamesDialogController::_canvas);
        f.Field("_okButton", &CloudSavedGamesDialogController::_okButton);
        f.Field("_panelFadeInOut", &CloudSavedGamesDialogController::_panelFadeInOut);
        f.Field("_labelTitle", &CloudSavedGamesDialogController::_labelTitle);
        f.Field("_labelStatus", &CloudSavedGamesDialogController::_labelStatus);
    }
    static void Methods(engine::MethodTable<CloudSavedGamesDialogController>& m) {
        m.Base<engine::Behaviour>();
        m.Method("HideDialog", &CloudSavedGamesDialogController::HideDialog);
    }

    /// Shows the dialog and runs the operation; a value other than the two designations throws
    /// `ArgumentOutOfRangeError` on "dialogDesignation".
    void ShowDialog(CloudSavedGamesDialogDesignation dialogDesignation);
    void HideDialog();
    engine::Canvas* canvas() const { return _canvas.get(); }
    CloudSavedGamesDialogDesignation designation() const { return _dialogDesignation; }
    bool designationSuccess() const { return _designationSuccess; }
    engine::Button* okButton() const { return _okButton.get(); }
    engine::TextLabel* labelTitle() const { return _labelTitle.get(); }
    engine::TextLabel* labelStatus() const { return _labelStatus.get(); }

    void OnCreate() override;
    void OnEnable() override;

private:
    void PerformDialogDesignation();
    void SetDesignationSuccess(bool value, const std::string& message);
    void SetStatus(const std::string& message);
    void OnOkButtonClick();

    CloudSavedGamesDialogDesignation _dialogDesignation = CloudSavedGamesDialogDesignation::CloudSaving;
    bool _designationSuccess = false;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<FadeInOut> _panelFadeInOut;
    engine::Ref<engine::TextLabel> _labelTitle;
    engine::Ref<engine::TextLabel> _labelStatus;
};

}  // namespace game
