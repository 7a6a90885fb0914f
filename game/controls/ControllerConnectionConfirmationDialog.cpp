/*
 * Wires both buttons at creation and turns the answer into input mapping settings and the block
 * flag that JoystickController reads.
 */
#include "game/controls/ControllerConnectionConfirmationDialog.h"

#include "engine/input/InputMapping.h"
#include "game/controls/JoystickController.h"

namespace game {

void ControllerConnectionConfirmationDialog::OnCreate() {
    if (engine::Button* yes = _yesButton.get()) yes->onClick.AddListener([this] { OnYesButtonClick(); });
    if (engine::Button* no = _noButton.get()) no->onClick.AddListener([this] { OnNoButtonClick(); });
}

void ControllerConnectionConfirmationDialog::Show() {
    gameObject().SetActive(true);
    // The connection check needs a joystick to be enabled as well as connected, so with all of
    // them off the desired mode falls back to Touch.
    engine::InputMapping::Current().SetAllJoysticksEnabled(false);
}

void ControllerConnectionConfirmationDialog::OnYesButtonClick() {
    engine::InputMapping& mapping = engine::InputMapping::Current();
    if (!mapping.autoAssignJoysticks()) mapping.SetAutoAssignJoysticks(true);
    mapping.SetAllJoysticksEnabled(true);
    // Either value counts as an answer: JoystickController asks only while the block holds none.
    JoystickController::SetBlockControllerControls(false);
    Hide();
}

void ControllerConnectionConfirmationDialog::OnNoButtonClick() {
    engine::InputMapping& mapping = engine::InputMapping::Current();
    if (mapping.autoAssignJoysticks()) mapping.SetAutoAssignJoysticks(false);
    mapping.SetAllJoysticksEnabled(false);
    JoystickController::SetBlockControllerControls(true);
    Hide();
}

}  // namespace game
