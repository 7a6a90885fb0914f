/*
 * Registers the dialog with `GameController` on enable and removes it again on disable.
 */
#include "game/ui/kit/DialogContext.h"

#include "game/shell/GameController.h"

namespace game {

void DialogContext::OnEnable() {
    GameController::AddOverlayDialog(this);
}

void DialogContext::OnDisable() {
    GameController::RemoveOverlayDialog(this);
}

}  // namespace game
