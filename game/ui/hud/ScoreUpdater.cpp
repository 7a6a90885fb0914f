/*
 * Polls the mission's score each frame and hands a changed value to the animator; without a
 * mission the label keeps its last number.
 */
#include "game/ui/hud/ScoreUpdater.h"

#include "game/missions/MissionController.h"

namespace game {

void ScoreUpdater::OnCreate() {
    _richTextAnimator = gameObject().GetComponent<RichTextAnimator>();
    // Matches the "0" written to the label below, so a mission score of 0 triggers no animation.
    _lastScore = 0;
    RichTextAnimator* animator = _richTextAnimator.get();
    if (!animator) return;
    // The counter binds to the number the label shows.
    if (engine::TextLabel* label = animator->richText()) label->SetText("0");
    if (!animator->isInitialized()) animator->Initialize();
}

void ScoreUpdater::OnFrame() {
    const MissionController* mission = MissionController::instance.get();
    if (!mission || mission->playerScore == _lastScore) return;
    _lastScore = mission->playerScore;
    if (RichTextAnimator* animator = _richTextAnimator.get()) animator->SetNumeric(_lastScore);
}

}  // namespace game
