/*
 * Fills the two labels from the unlock details held by the current GameController, skipping a
 * label that is not set.
 */
#include "game/combat/TowerInfoDialog.h"

#include "game/shell/GameController.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

void TowerInfoDialog::Refresh(TowerType towerType) const {
    GameController* controller = GameController::instance.get();
    const MissionUnlocksDetails* details = controller ? controller->missionUnlocksDetails() : nullptr;
    // Without a controller or details the labels keep their previous text.
    if (!details) return;
    if (_labelName) _labelName->text = std::string(details->GetTowerTypeTitle(towerType));
    if (_labelDescription) _labelDescription->text = std::string(details->GetTowerTypeDescription(towerType));
}

}  // namespace game
