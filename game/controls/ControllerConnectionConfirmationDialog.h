#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"

namespace game {

/// The yes/no question whether to use a detected game controller, held (hidden) by the
/// application controller's persistent companion. Showing it disables every joystick, so a
/// controller cannot act while the question is open; "yes" switches automatic assignment on
/// and enables them, "no" switches it off and keeps them disabled. The answer lasts for the run.
class ControllerConnectionConfirmationDialog : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ControllerConnectionConfirmationDialog>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_yesButton", &ControllerConnectionConfirmationDialog::_yesButton);
        f.Field("_noButton", &ControllerConnectionConfirmationDialog::_noButton);
    }
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;

    void Show();
    void Hide() { gameObject().SetActive(false); }
    void OnYesButtonClick();
    void OnNoButtonClick();

    void OnCreate() override;
};

}  // namespace game
