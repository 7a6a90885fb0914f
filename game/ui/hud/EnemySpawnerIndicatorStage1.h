#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"

namespace game {

class EnemySpawnerVisualizer;

/// The preparation-stage spawner marker's grid of enemy kinds: one item (icon and count) per
/// kind, filling a column of `_maxRowCount` from the top before the next column starts, and
/// the marker sized around them with the items root's left offset as margin on every side.
///
/// `_maxRowCount` below 1 is refused when the content loads.
class EnemySpawnerIndicatorStage1 : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemySpawnerIndicatorStage1>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_itemsRoot", &EnemySpawnerIndicatorStage1::_itemsRoot);
        f.Field("_itemTemplate", &EnemySpawnerIndicatorStage1::_itemTemplate);
        f.Field("_horizontalItemSpacing", &EnemySpawnerIndicatorStage1::_horizontalItemSpacing);
        f.Field("_verticalItemSpacing", &EnemySpawnerIndicatorStage1::_verticalItemSpacing);
        f.Field("_maxRowCount", &EnemySpawnerIndicatorStage1::_maxRowCount).Min(1);
    }
    // Editor-set.
    engine::Ref<engine::RectTransform> _itemsRoot;
    engine::Ref<engine::RectTransform> _itemTemplate;  ///< an image and a text label
    int _horizontalItemSpacing = 0;
    int _verticalItemSpacing = 0;
    int _maxRowCount = 3;

    /// Rebuilds the grid from `visualizer`'s preview and sizes `marker` around it.
    void Refresh(const EnemySpawnerVisualizer& visualizer, engine::RectTransform& marker);
    int visualizedWaveIndex() const { return _visualizedWaveIndex; }

private:
    int _visualizedWaveIndex = -1;
};

}  // namespace game
