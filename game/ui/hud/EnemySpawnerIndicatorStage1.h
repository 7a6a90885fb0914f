#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/IScreenIndicatorSubscriber.h"
#include "game/controls/ScreenIndicator.h"

namespace game {

class EnemySpawnerVisualizer;

/// The preparation-stage spawner marker's grid of enemy kinds: one item (icon and count) per
/// kind, filling a column of `_maxRowCount` from the top before the next column starts, and
/// the marker's form it sits in sized around them with the items root's left offset as margin
/// on every side. It follows whichever spawner its marker serves, and rebuilds when that
/// spawner's preview changes wave.
///
/// `_maxRowCount` below 1 is refused when the content loads.
class EnemySpawnerIndicatorStage1 : public engine::Behaviour, public IScreenIndicatorSubscriber {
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

    ScreenIndicator* screenIndicator() const { return _screenIndicator.get(); }
    std::optional<ScreenIndicatorType> screenIndicatorType() const { return _screenIndicatorType; }
    EnemySpawnerVisualizer* enemySpawnerVisualizer() const { return _enemySpawnerVisualizer.get(); }
    int visualizedWaveIndex() const { return _visualizedWaveIndex; }

    void OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) override;
    void OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) override;
    /// Rebuilds the grid from the visualizer's preview and sizes the marker's form around it.
    void Refresh();

    void OnCreate() override { _rectTransform = gameObject().GetComponent<engine::RectTransform>(); }
    void OnFrame() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<ScreenIndicator> _screenIndicator;
    std::optional<ScreenIndicatorType> _screenIndicatorType;
    engine::Ref<EnemySpawnerVisualizer> _enemySpawnerVisualizer;
    int _visualizedWaveIndex = -1;
};

}  // namespace game
