/*
 * Keeps a label in step with one spawner's remaining enemy count and path colour. Binding to an
 * indicator finds the visualizer at or above that indicator's target, and the per-frame pass then
 * polls it, so a changed count needs no notification here.
 */
#include "game/ui/hud/EnemySpawnerIndicatorStage2.h"

#include <algorithm>

#include "game/controls/ScreenIndicatorTarget.h"
#include "game/enemies/EnemySpawner.h"
#include "game/shell/foundation/Constants.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"

namespace game {

void EnemySpawnerIndicatorStage2::OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) {
    _screenIndicator = &screenIndicator;
    ScreenIndicatorTarget* target = screenIndicator.target();
    // The visualizer holds its two targets on itself or on objects below it.
    _enemySpawnerVisualizer = target ? target->gameObject().GetComponentInParent<EnemySpawnerVisualizer>() : nullptr;
}

void EnemySpawnerIndicatorStage2::OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) {
    // A release that comes from an indicator other than the bound one is ignored, so it can't
    // clear a newer binding.
    if (_screenIndicator.get() != &screenIndicator) return;
    _enemySpawnerVisualizer = nullptr;
    _screenIndicator = nullptr;
}

void EnemySpawnerIndicatorStage2::OnFrame() {
    const EnemySpawnerVisualizer* visualizer = _enemySpawnerVisualizer.get();
    engine::TextLabel* label = _richText.get();
    if (!visualizer || !label) return;
    const std::string& count = Constants::Strings::numbers(std::max(visualizer->remainingEnemyCount(), 1));
    // The text is compared first, so an unchanged count doesn't set the label again every frame.
    if (label->text != count) label->SetText(count);
    if (const EnemySpawner* spawner = visualizer->targetEnemySpawner()) label->color = spawner->pathColor();
}

}  // namespace game
