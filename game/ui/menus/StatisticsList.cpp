#include "game/ui/menus/StatisticsList.h"

#include "engine/serialize/Instantiate.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"

namespace game {

std::vector<std::string> StatisticsList::InstantiateItems(Statistics& statistics) {
    std::vector<std::string> texts;
    for (IStatisticsItem* item : statistics.GetEnumerator()) {
        if (!item->showInGui()) continue;
        // The nearly zero line height keeps the right-aligned value on the name's line.
        texts.push_back("<align=left>" + std::string(item->name()) + "<line-height=0.001%>\n<align=right>" +
                        item->GetValue() + "<line-height=1em>");
    }
    return texts;
}

void StatisticsList::OnStart() {
    const MissionController* controller = MissionController::instance.get();
    Statistics* statistics = controller ? controller->statistics() : nullptr;
    if (!statistics || !_itemTemplate) return;
    engine::Transform* parent = _content ? &_content->transform() : &transform();
    float y = 0.0f;
    for (const std::string& text : InstantiateItems(*statistics)) {
        engine::GameObject* copy = engine::Instantiate(&_itemTemplate->gameObject(), parent);
        auto* label = copy ? copy->GetComponent<engine::TextLabel>() : nullptr;
        if (!label) continue;
        copy->SetActive(true);
        label->text = text;
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.y = y;
            y -= rect->sizeDelta.y;
        }
        _rows.emplace_back(label);
    }
}

}  // namespace game
