#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace game {

class CampaignMapMission;
class Planet;

/// The campaign map's list of the missions of the planet in view: one toggle per mission,
/// made from the item template under the content object (one of them on at most), labelled
/// with the mission's number and pictured by its state: the lock for a locked mission (not
/// interactable, its number hidden), the bronze, silver or gold rating of a completed one, the
/// template's picture for an open one. Turning an item on shows that mission's overview.
class MissionList : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionList>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_itemTemplate", &MissionList::_itemTemplate);
        f.Field("_content", &MissionList::_content);
        f.Field("_itemSpacing", &MissionList::_itemSpacing);
        f.Field("lockedSprite", &MissionList::lockedSprite);
        f.Field("bronzeSprite", &MissionList::bronzeSprite);
        f.Field("silverSprite", &MissionList::silverSprite);
        f.Field("goldSprite", &MissionList::goldSprite);
    }
    struct Item {
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<CampaignMapMission> parameter;
    };

    // Editor-set.
    /// A toggle whose target graphic is an image, with a text label below it.
    engine::Ref<engine::Toggle> _itemTemplate;
    engine::Ref<engine::RectTransform> _content;  ///< parent of the items; holds their group
    float _itemSpacing = 10.0f;                   ///< interface units between two items
    std::string lockedSprite, bronzeSprite, silverSprite, goldSprite;

    /// Lists the missions of `planet` (none: an empty list), replacing the items.
    void SelectPlanet(Planet* planet);
    Planet* planet() const { return _planet.get(); }
    const std::vector<Item>& items() const { return _items; }
    engine::ToggleGroup* toggleGroup() const { return _toggleGroup.get(); }

    void OnCreate() override;

private:
    void Initialize();
    void OnItemInstantiated(engine::Toggle& toggle, CampaignMapMission& mission);

    engine::Ref<engine::ToggleGroup> _toggleGroup;
    engine::Ref<Planet> _planet;
    std::vector<Item> _items;
    bool _initialized = false;
};

}  // namespace game
