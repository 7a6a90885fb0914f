#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

class Statistics;

/// The list of the mission-end panel's statistics page: one row for each statistic shown in
/// the interface, the name on the left and the value on the right of the same line, built
/// when the list first starts (the first time the page shows), so it holds the values at the
/// end of the mission.
class StatisticsList : public engine::Behaviour {
public:
    static void Describe(engine::Fields<StatisticsList>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_itemTemplate", &StatisticsList::_itemTemplate);
        f.Field("_content", &StatisticsList::_content);
    }
    // Editor-set.
    engine::Ref<engine::TextLabel> _itemTemplate;
    engine::Ref<engine::RectTransform> _content;  ///< parent of the rows

    /// The rows' texts for `statistics`, in their fixed order.
    static std::vector<std::string> InstantiateItems(Statistics& statistics);
    const std::vector<engine::Ref<engine::TextLabel>>& rows() const { return _rows; }

    void OnStart() override;

private:
    std::vector<engine::Ref<engine::TextLabel>> _rows;
};

}  // namespace game
