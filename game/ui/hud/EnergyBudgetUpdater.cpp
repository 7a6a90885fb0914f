/*
 * Polls the mission's remaining budget and passes a changed value to the animator. Creation writes
 * the starting number straight into the label, so the first value appears without counting up.
 */
#include "game/ui/hud/EnergyBudgetUpdater.h"

#include "game/missions/MissionController.h"
#include "game/shell/foundation/Constants.h"

namespace game {

void EnergyBudgetUpdater::OnCreate() {
    _richTextAnimator = gameObject().GetComponent<RichTextAnimator>();
    const MissionController* mission = MissionController::instance.get();
    _lastRemainingEnergyBudget = mission ? mission->remainingEnergyBudget : 0;
    RichTextAnimator* animator = _richTextAnimator.get();
    if (!animator) return;
    // The counter binds to the number the label shows.
    if (engine::TextLabel* label = animator->richText())
        label->SetText(Constants::Strings::numbers(_lastRemainingEnergyBudget));
    // This comes after the label text is set, because the animator takes its starting number from
    // that text.
    if (!animator->isInitialized()) animator->Initialize();
}

void EnergyBudgetUpdater::OnFrame() {
    const MissionController* mission = MissionController::instance.get();
    if (!mission || mission->remainingEnergyBudget == _lastRemainingEnergyBudget) return;
    // The value is stored even when there is no animator, so one change is handled once.
    _lastRemainingEnergyBudget = mission->remainingEnergyBudget;
    if (RichTextAnimator* animator = _richTextAnimator.get()) animator->SetNumeric(_lastRemainingEnergyBudget);
}

}  // namespace game
