/*
 * Fills the campaign map's toggle list from the selected planet. InstantiateItems makes one item
 * per mission and stores the mission in the item's parameter, from where MissionOf reads it back
 * for clicks, lookups and styling. OnInitialized prepares the toggle group that OnItemInstantiated
 * then puts each toggle into, so the group has to exist before the first item does.
 */
#include "game/ui/campaign/MissionList.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/foundation/Constants.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/campaign/CampaignMapMission.h"
#include "game/ui/campaign/Planet.h"

namespace game {

void MissionList::SelectPlanet(Planet* planet) {
    // Stored before the items are rebuilt, because InstantiateItems reads it.
    _planet = planet;
    SetItems();
}

engine::Toggle* MissionList::ToggleAt(size_t index) const {
    // The count is 0 while there are no items, so this check also guards the null item list.
    return index < missionCount() ? (*items())[index]->itemInstance.get() : nullptr;
}

CampaignMapMission* MissionList::MissionAt(size_t index) const {
    return index < missionCount() ? MissionOf(*(*items())[index]) : nullptr;
}

CampaignMapMission* MissionList::MissionOf(const ToggleMeta& meta) {
    // The pointer form of any_cast gives null on another type instead of throwing. The type must
    // match exactly what InstantiateItems stores: a raw mission pointer would not be found.
    const auto* mission = std::any_cast<engine::Ref<CampaignMapMission>>(&meta.parameter);
    return mission ? mission->get() : nullptr;
}

std::vector<MissionList::MetaPtr> MissionList::InstantiateItems() {
    std::vector<MetaPtr> metas;
    if (!_planet) return metas;
    for (const auto& entry : _planet->missions()) {
        CampaignMapMission* mission = entry.get();
        // Empty entries are skipped, so an index in this list can differ from the index in the
        // planet's missions.
        if (!mission) continue;
        auto meta = std::make_shared<ToggleMeta>();
        // The number is read from the template, which needs no live copy; a mission without one is
        // labelled 0.
        const MissionDefinition* definition = mission->missionDefinitionTemplate.get();
        meta->text = Constants::Strings::numbers(definition ? definition->number : 0);
        meta->parameter = engine::Ref<CampaignMapMission>(mission);
        meta->onItemClick.AddListener([](ToggleMeta& clicked) {
            if (CampaignMapController* map = CampaignMapController::instance.get())
                map->ShowMissionOverview(MissionOf(clicked));
        });
        metas.push_back(std::move(meta));
    }
    return metas;
}

void MissionList::OnInitialized() {
    // The base runs first, as the content holder used below belongs to it.
    ToggleList::OnInitialized();
    engine::GameObject& holder = _contentLayoutGroupInstance->gameObject();
    _toggleGroup = holder.GetComponent<engine::ToggleGroup>();
    if (!_toggleGroup) _toggleGroup = holder.AddComponent<engine::ToggleGroup>();
    // The map shows no mission at all on a locked choice, so every item may be off.
    _toggleGroup->allowSwitchOff = true;
}

void MissionList::OnItemInstantiated(const MetaPtr& meta, engine::Toggle& toggle) {
    ToggleList::OnItemInstantiated(meta, toggle);
    toggle.SetGroup(_toggleGroup.get());
    auto* image = dynamic_cast<engine::Image*>(toggle.targetGraphic.get());
    CampaignMapMission* mission = MissionOf(*meta);
    if (!image || !mission) return;
    // On first use this makes the live copy and loads it, which the completed state below depends
    // on.
    MissionDefinition* definition = mission->missionDefinitionInstance();
    // The lock is tested first, so a locked mission shows the lock even if it was completed.
    if (mission->isLocked()) {
        image->sprite = lockedSprite;
        toggle.interactable = false;
        toggle.UpdateSelectionState();
        if (auto* label = toggle.gameObject().GetComponentInChildren<engine::TextLabel>(true)) label->SetEnabled(false);
    } else if (definition && definition->completed && definition->model) {
        const int stars = definition->model->highestStarCount;
        switch (stars) {
            case 1:
                image->sprite = bronzeSprite;
                break;
            case 2:
                image->sprite = silverSprite;
                break;
            case 3:
                image->sprite = goldSprite;
                break;
            // A completed mission without a valid rating keeps the picture it has and is reported.
            case 0:
                engine::Log::Error("Mission '" + mission->gameObject().name + "' is completed with zero star rating.",
                                   &gameObject());
                break;
            default:
                engine::Log::Error("Mission '" + mission->gameObject().name + "' unhandled star count of '" +
                                       std::to_string(stars) + "'.",
                                   &gameObject());
                break;
        }
    }
    // Sized last, so that the size follows whichever sprite was chosen above.
    image->SetNativeSize();
}

}  // namespace game
