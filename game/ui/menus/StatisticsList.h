#pragma once

#include <memory>
#include <vector>

#include "engine/serialize/Fields.h"
#include "game/ui/kit/ItemListBase.h"

namespace game {

class Statistics;

/// The list of the mission-end panel's statistics page: one row for each statistic shown in
/// the interface, the name on the left and the value on the right of the same line. The list
/// builds its rows when it first starts (the first time the page shows), so it holds the
/// values at the end of the mission.
class StatisticsList : public TextList {
public:
    static void Describe(engine::Fields<StatisticsList>& f) { f.Base<TextList>(); }

    /// The rows of `statistics`, in their fixed order; each row's parameter is its statistic.
    static std::vector<std::shared_ptr<TextMeta>> ItemsOf(Statistics& statistics);

protected:
    /// The running mission's rows (none without a mission).
    std::vector<MetaPtr> InstantiateItems() override;
};

}  // namespace game
