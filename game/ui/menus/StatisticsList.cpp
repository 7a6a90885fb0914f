/*
 * Builds one rich-text row for each statistic meant for the interface, reading the values at the
 * moment of the call.
 */
#include "game/ui/menus/StatisticsList.h"

#include <string>

#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"

namespace game {

std::vector<std::shared_ptr<TextMeta>> StatisticsList::ItemsOf(Statistics& statistics) {
    std::vector<std::shared_ptr<TextMeta>> items;
    for (IStatisticsItem* item : statistics.GetEnumerator()) {
        if (!item->showInGui()) continue;
        auto meta = std::make_shared<TextMeta>();
        // A plain pointer that does not own the statistic, so the row's parameter must not be used
        // after the statistic is gone.
        meta->parameter = item;
        // The nearly zero line height keeps the right-aligned value on the name's line.
        meta->text = "<align=left>" + std::string(item->name()) + "<line-height=0.001%>\n<align=right>" +
                     item->GetValue() + "<line-height=1em>";
        items.push_back(std::move(meta));
    }
    return items;
}

// Without a controller or its statistics the list is simply empty.
std::vector<StatisticsList::MetaPtr> StatisticsList::InstantiateItems() {
    const MissionController* controller = MissionController::instance.get();
    Statistics* statistics = controller ? controller->statistics() : nullptr;
    if (!statistics) return {};
    return ItemsOf(*statistics);
}

}  // namespace game
