/*
 * Shows one mission reward, a gun or a tower, through the shared dialog base. Show checks the
 * arguments before the base sees them, and GetTitle and GetSprite turn them into the title and the
 * picture.
 */
#include "game/ui/campaign/CampaignMapUnlockDetailsDialog.h"

#include <stdexcept>

#include "game/shell/GameController.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

void CampaignMapUnlockDetailsDialog::Show(const CampaignMapUnlockDetailsDialogArgs& args) {
    if (!args.gunType && !args.towerType) throw std::invalid_argument("Both parameters are null.");
    if (args.gunType && args.towerType) throw std::invalid_argument("Both parameters are not null.");
    // Reached only with exactly one type set, so a refused call never gets to the base.
    Base::Show(args);
}

std::string CampaignMapUnlockDetailsDialog::GetTitle(const CampaignMapUnlockDetailsDialogArgs& args) {
    const GameController* controller = GameController::instance.get();
    const MissionUnlocksDetails* details = controller ? controller->missionUnlocksDetails() : nullptr;
    if (!details) {
        engine::Log::Error("CampaignMapUnlockDetailsDialog: no 'missionUnlocksDetails'.", &gameObject());
        // Without the titles the dialog gets an empty heading and an error is logged, but nothing
        // is thrown.
        return {};
    }
    if (args.gunType) return details->GetGunTypeTitle(*args.gunType);
    if (args.towerType) return details->GetTowerTypeTitle(*args.towerType);
    throw std::invalid_argument("");
}

std::string CampaignMapUnlockDetailsDialog::GetSprite(const CampaignMapUnlockDetailsDialogArgs& args) {
    const MissionDefinition* definition = args.missionDefinition.get();
    // A missing definition gives an empty sprite name.
    return definition ? definition->unlockSprite : std::string();
}

}  // namespace game
