#include "game/ui/hud/EnemySpawnerIndicatorStage1.h"

#include <algorithm>

#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/foundation/Constants.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"

namespace game {

void EnemySpawnerIndicatorStage1::Refresh(const EnemySpawnerVisualizer& visualizer, engine::RectTransform& marker) {
    engine::RectTransform* root = _itemsRoot.get();
    const engine::RectTransform* item = _itemTemplate.get();
    if (!root || !item) return;
    const int rows = std::max(_maxRowCount, 1);
    for (int i = root->transform().childCount() - 1; i >= 0; --i) engine::Destroy(&root->transform().GetChild(i)->gameObject());
    const float w = item->sizeDelta.x, h = item->sizeDelta.y;
    int n = 0;
    for (const auto& entry : visualizer.enemyTemplateVsEnemyIcons()) {
        const int column = n / rows, row = n % rows;
        engine::GameObject* copy = engine::Instantiate(&item->gameObject(), &root->transform());
        if (!copy) continue;
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {static_cast<float>(column) * (w + static_cast<float>(_horizontalItemSpacing)),
                                      -static_cast<float>(row) * (h + static_cast<float>(_verticalItemSpacing))};
        if (auto* image = copy->GetComponentInChildren<engine::Image>(true); image && entry.icon.sprite())
            image->sprite = entry.icon.sprite()->name;
        if (auto* label = copy->GetComponentInChildren<engine::TextLabel>(true))
            label->text = Constants::Strings::numbers(entry.icon.count);
        ++n;
    }
    const int columns = n / rows + (n % rows != 0 ? 1 : 0);
    const int shownRows = std::min(rows, n);
    const float p = root->offsetMin().x;
    marker.sizeDelta = {2.0f * p + static_cast<float>(columns) * (w + static_cast<float>(_horizontalItemSpacing)) -
                            static_cast<float>(_horizontalItemSpacing),
                        2.0f * p + static_cast<float>(shownRows) * (h + static_cast<float>(_verticalItemSpacing)) -
                            static_cast<float>(_verticalItemSpacing)};
    _visualizedWaveIndex = visualizer.visualizedWaveIndex();
}

}  // namespace game
