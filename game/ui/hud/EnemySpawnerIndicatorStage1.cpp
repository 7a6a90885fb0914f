/*
 * Fills a spawner marker with a grid of enemy icons and counts, and sizes the marker's form to
 * fit. Initialization works out which of the marker's two forms holds this component and finds the
 * visualizer through the marker's target. OnFrame then compares wave indices and calls Refresh
 * when they differ. Refresh reads the visualizer's entries, replaces the items and resizes only
 * the form recorded at initialization.
 */
#include "game/ui/hud/EnemySpawnerIndicatorStage1.h"

#include <algorithm>

#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"

namespace game {

namespace {

// Walks up the parents and counts `t` itself as under `root`. A null root gives false.
bool IsUnder(const engine::Transform& t, const engine::Transform* root) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p == root) return true;
    return false;
}

}  // namespace

void EnemySpawnerIndicatorStage1::OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) {
    _screenIndicator = &screenIndicator;
    const engine::RectTransform* onScreen = screenIndicator.onScreenIndicator();
    // Anything not below the on-screen form counts as off-screen, including the case where the
    // marker has no on-screen form.
    _screenIndicatorType = onScreen && IsUnder(transform(), &onScreen->transform()) ? ScreenIndicatorType::OnScreen
                                                                                   : ScreenIndicatorType::OffScreen;
    ScreenIndicatorTarget* target = screenIndicator.target();
    // The visualizer holds its two targets on itself or on objects below it.
    _enemySpawnerVisualizer = target ? target->gameObject().GetComponentInParent<EnemySpawnerVisualizer>() : nullptr;
}

void EnemySpawnerIndicatorStage1::OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) {
    // A call from a marker other than the current one is ignored, so it can't drop the links to
    // the marker now served.
    if (_screenIndicator.get() != &screenIndicator) return;
    // The shown wave index stays: the next spawner's preview differs or is rebuilt anyway.
    _screenIndicatorType.reset();
    _enemySpawnerVisualizer = nullptr;
    _screenIndicator = nullptr;
}

void EnemySpawnerIndicatorStage1::OnFrame() {
    const EnemySpawnerVisualizer* visualizer = _enemySpawnerVisualizer.get();
    // The stored index starts at -1, so a visualizer showing wave 0 triggers the first build.
    // Storing the new index afterwards keeps the grid from being rebuilt every frame.
    if (visualizer && visualizer->visualizedWaveIndex() != _visualizedWaveIndex) {
        Refresh();
        _visualizedWaveIndex = visualizer->visualizedWaveIndex();
    }
}

void EnemySpawnerIndicatorStage1::Refresh() {
    const EnemySpawnerVisualizer* visualizer = _enemySpawnerVisualizer.get();
    engine::RectTransform* root = _itemsRoot.get();
    const engine::RectTransform* item = _itemTemplate.get();
    if (!visualizer || !root || !item) return;
    // Keeps the divisor at 1 or more, as `n / rows` and `n % rows` below would otherwise divide by
    // zero.
    const int rows = std::max(_maxRowCount, 1);
    // Going from last to first keeps the remaining indices valid even if a child leaves the list.
    // Every direct child goes, so the template must not be one of them, or later rebuilds would
    // have nothing to copy.
    for (int i = root->transform().childCount() - 1; i >= 0; --i)
        engine::Destroy(&root->transform().GetChild(i)->gameObject());
    const float w = item->sizeDelta.x, h = item->sizeDelta.y;
    const float dx = w + static_cast<float>(_horizontalItemSpacing), dy = h + static_cast<float>(_verticalItemSpacing);
    int n = 0;
    for (const auto& entry : visualizer->enemyTemplateVsEnemyIcons()) {
        // With three rows, the fifth item (n = 4) lands in column 1, row 1. `n` advances only for
        // copies that were made, so a failed copy leaves no hole.
        const int column = n / rows, row = n % rows;
        engine::GameObject* copy = engine::Instantiate(&item->gameObject(), &root->transform());
        if (!copy) continue;
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {static_cast<float>(column) * dx, -static_cast<float>(row) * dy};
        if (auto* image = copy->GetComponentInChildren<engine::Image>(true)) image->sprite = entry.icon.sprite();
        if (auto* label = copy->GetComponentInChildren<engine::TextLabel>(true))
            label->text = Constants::Strings::numbers(entry.icon.count);
        ++n;
    }
    // Rounds up to count a partly filled column: five items in rows of three need 1 + 1 = 2
    // columns, and the height covers three rows.
    const int columns = n / rows + (n % rows != 0 ? 1 : 0);
    const int shownRows = std::min(rows, n);
    const float p = root->offsetMin().x;
    // Each step includes a trailing spacing, so one is taken off. With margin 8, item width 50,
    // spacing 10 and two columns, the width is 16 + 120 - 10 = 126.
    const engine::Vector2 size{2.0f * p + static_cast<float>(columns) * dx - static_cast<float>(_horizontalItemSpacing),
                               2.0f * p + static_cast<float>(shownRows) * dy - static_cast<float>(_verticalItemSpacing)};
    ScreenIndicator* marker = _screenIndicator.get();
    // Without a marker or a known form the items remain built and only the resizing is skipped.
    if (!marker || !_screenIndicatorType) return;
    switch (*_screenIndicatorType) {
        case ScreenIndicatorType::OffScreen:
            if (engine::RectTransform* form = marker->offScreenIndicator()) form->sizeDelta = size;
            return;
        case ScreenIndicatorType::OnScreen:
            if (engine::RectTransform* form = marker->onScreenIndicator()) form->sizeDelta = size;
            return;
    }
    // Reached only by a value matching neither case, since both cases return.
    throw ArgumentOutOfRangeError("screenIndicatorType", static_cast<long long>(*_screenIndicatorType));
}

}  // namespace game
