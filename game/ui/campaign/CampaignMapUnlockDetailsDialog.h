#pragma once

#include <optional>

#include "game/combat/GunType.h"
#include "game/combat/TowerType.h"
#include "game/missions/MissionDefinition.h"
#include "game/ui/campaign/CampaignMapDialogBase.h"

namespace game {

/// The reward of a mission to show: exactly one of a gun type and a tower type.
struct CampaignMapUnlockDetailsDialogArgs : ICampaignMapDialogArgs {
    engine::Ref<MissionDefinition> missionDefinition;
    std::optional<GunType> gunType;
    std::optional<TowerType> towerType;
};

/// The campaign map's dialog with a mission's reward: the gun's or the tower's title over the
/// mission's reward picture.
class CampaignMapUnlockDetailsDialog : public CampaignMapDialogBase<CampaignMapUnlockDetailsDialogArgs> {
public:
    using Base = CampaignMapDialogBase<CampaignMapUnlockDetailsDialogArgs>;
    static void Describe(engine::Fields<CampaignMapUnlockDetailsDialog>& f) { f.Base<Base>(); }

    /// Throws `ArgumentError` "Both parameters are null." or "Both parameters are not null."
    /// unless exactly one reward is given; the dialog is left as it was.
    void Show(const CampaignMapUnlockDetailsDialogArgs& args) override;

protected:
    std::string GetTitle(const CampaignMapUnlockDetailsDialogArgs& args) override;
    std::string GetSprite(const CampaignMapUnlockDetailsDialogArgs& args) override;
};

}  // namespace game
