#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Toggle.h"
#include "game/ui/kit/ItemListBase.h"

namespace game {

class CampaignMapMission;
class Planet;

/// The campaign map's list of the missions of the planet in view: one toggle per mission (one
/// of them on at most), labelled with the mission's number and pictured by its state: the lock
/// for a locked mission (not interactable, its number hidden), the bronze, silver or gold
/// rating of a completed one, the template's picture for an open one. Turning an item on shows
/// that mission's overview.
class MissionList : public ToggleList {
public:
    static void Describe(engine::Fields<MissionList>& f) {
        f.Base<ToggleList>();
        f.Field("lockedSprite", &MissionList::lockedSprite);
        f.Field("bronzeSprite", &MissionList::bronzeSprite);
        f.Field("silverSprite", &MissionList::silverSprite);
        f.Field("goldSprite", &MissionList::goldSprite);
    }
    // Editor-set.
    std::string lockedSprite, bronzeSprite, silverSprite, goldSprite;

    /// Lists the missions of `planet` (none: an empty list), replacing the items.
    void SelectPlanet(Planet* planet);
    Planet* planet() const { return _planet.get(); }
    engine::ToggleGroup* toggleGroup() const { return _toggleGroup.get(); }

    /// The listed items: their count, and each one's toggle and mission (null past the end).
    size_t missionCount() const { return items() ? items()->size() : 0; }
    engine::Toggle* ToggleAt(size_t index) const;
    CampaignMapMission* MissionAt(size_t index) const;
    /// The mission an item lists.
    static CampaignMapMission* MissionOf(const ToggleMeta& meta);

protected:
    std::vector<MetaPtr> InstantiateItems() override;
    void OnInitialized() override;
    void OnItemInstantiated(const MetaPtr& meta, engine::Toggle& toggle) override;

private:
    engine::Ref<engine::ToggleGroup> _toggleGroup;
    engine::Ref<Planet> _planet;
};

}  // namespace game
