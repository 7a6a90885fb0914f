#include "game/ui/campaign/MissionList.h"

#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/foundation/Constants.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/campaign/CampaignMapMission.h"
#include "game/ui/campaign/Planet.h"

namespace game {

void MissionList::OnCreate() {
    Initialize();
}

void MissionList::Initialize() {
    if (_initialized) return;
    _initialized = true;
    engine::GameObject& holder = _content ? _content->gameObject() : gameObject();
    _toggleGroup = holder.GetComponent<engine::ToggleGroup>();
    if (!_toggleGroup) _toggleGroup = holder.AddComponent<engine::ToggleGroup>();
    // The map shows no mission at all on a locked choice, so every item may be off.
    _toggleGroup->allowSwitchOff = true;
}

void MissionList::SelectPlanet(Planet* planet) {
    Initialize();
    _planet = planet;
    for (const Item& item : _items)
        if (engine::Toggle* toggle = item.toggle.get()) engine::Destroy(&toggle->gameObject());
    _items.clear();
    if (!planet || !_itemTemplate) return;
    engine::Transform* parent = _content ? &_content->transform() : &transform();
    float y = 0.0f;
    for (const auto& entry : planet->missions()) {
        CampaignMapMission* mission = entry.get();
        if (!mission) continue;
        engine::GameObject* copy = engine::Instantiate(&_itemTemplate->gameObject(), parent);
        auto* toggle = copy ? copy->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) continue;
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.y = y;
            y -= rect->sizeDelta.y + _itemSpacing;
        }
        copy->SetActive(true);
        toggle->SetIsOnWithoutNotify(false);
        const MissionDefinition* definition = mission->missionDefinitionTemplate.get();
        if (auto* label = copy->GetComponentInChildren<engine::TextLabel>(true))
            label->text = Constants::Strings::numbers(definition ? definition->number : 0);
        engine::Ref<CampaignMapMission> target = mission;
        toggle->onValueChanged.AddListener([target](bool on) {
            CampaignMapController* map = CampaignMapController::instance.get();
            if (on && map && target) map->ShowMissionOverview(target.get());
        });
        _items.push_back({toggle, mission});
        OnItemInstantiated(*toggle, *mission);
    }
}

void MissionList::OnItemInstantiated(engine::Toggle& toggle, CampaignMapMission& mission) {
    toggle.SetGroup(_toggleGroup.get());
    auto* image = dynamic_cast<engine::Image*>(toggle.targetGraphic.get());
    if (!image) return;
    MissionDefinition* definition = mission.missionDefinitionInstance();
    if (mission.isLocked()) {
        image->sprite = lockedSprite;
        toggle.interactable = false;
        toggle.UpdateSelectionState();
        if (auto* label = toggle.gameObject().GetComponentInChildren<engine::TextLabel>(true))
            label->SetEnabled(false);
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
            case 0:
                engine::Log::Error("Mission '" + mission.gameObject().name + "' is completed with zero star rating.",
                                   &gameObject());
                break;
            default:
                engine::Log::Error("Mission '" + mission.gameObject().name + "' unhandled star count of '" +
                                       std::to_string(stars) + "'.",
                                   &gameObject());
                break;
        }
    }
    // The pictures are drawn at the item's own size: images here have no native size.
}

}  // namespace game
