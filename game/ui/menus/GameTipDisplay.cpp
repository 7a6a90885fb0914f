/*
 * Rotates through the unlocked tips in shuffled order, fading the label along a curve over each
 * tip's duration. OnStart filters the list once, SelectNextTip advances the index and stamps the
 * start time, and OnFrame decides when to advance and sets the alpha. Index and start time are
 * shared, so the button and the timer both restart the fade.
 */
#include "game/ui/menus/GameTipDisplay.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/shell/foundation/EnumerableExtensions.h"
#include "game/ui/campaign/CampaignMapController.h"

namespace game {

bool GameTip::GetIsUnlocked() const {
    CampaignMapController* map = CampaignMapController::instance.get();
    if (!map) return true;
    for (const engine::Ref<CampaignMapMission>& mission : map->allMissions())
        if (mission && mission.get() == _unlockWith.get()) return !mission->isLocked();
    // A tip whose mission is not on the map, or that names none, counts as unlocked.
    return true;
}

void GameTipDisplay::OnStart() {
    _parentCanvasGroup = gameObject().GetComponentInParent<engine::CanvasGroup>(true);
    std::vector<GameTip> unlocked;
    for (const GameTip& tip : _gameTips)
        if (tip.GetIsUnlocked()) unlocked.push_back(tip);
    EnumerableExtensions::Shuffle(unlocked);
    // Replaces the configured list, so a mission unlocked later does not add its tip to this
    // display.
    _gameTips = std::move(unlocked);
    if (engine::Button* next = _buttonNextGameTip.get()) next->onClick.AddListener([this] { SelectNextTip(); });
}

void GameTipDisplay::SelectNextTip() {
    if (_gameTips.empty()) return;  // nothing unlocked: the label keeps what it shows
    _currentGameTipIndex = _currentGameTipIndex < 0 ? 0 : _currentGameTipIndex + 1;
    // With three tips, index 2 advances to 3 and wraps to 0.
    if (_currentGameTipIndex >= static_cast<int>(_gameTips.size())) _currentGameTipIndex = 0;
    _currentGameTipStartTime = engine::Time::realtimeSinceStartup();
    if (engine::TextLabel* label = _richText.get()) label->SetText(_gameTips[static_cast<size_t>(_currentGameTipIndex)].richText());
}

void GameTipDisplay::OnFrame() {
    if (engine::CanvasGroup* group = _parentCanvasGroup.get(); group && group->alpha < 0.99f) {
        // Moving the start along with the clock freezes the tip's progress while the group is
        // faded: two seconds in, it stays two seconds in.
        _currentGameTipStartTime += engine::Time::unscaledDeltaTime();
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    const bool missing = _currentGameTipIndex < 0 || _currentGameTipIndex >= static_cast<int>(_gameTips.size());
    // The missing test comes first and keeps an invalid index from being used.
    if (missing || now > _currentGameTipStartTime + _gameTips[static_cast<size_t>(_currentGameTipIndex)].duration())
        SelectNextTip();
    // Still out of range when no tip is unlocked, since SelectNextTip then changes nothing.
    if (_currentGameTipIndex < 0 || _currentGameTipIndex >= static_cast<int>(_gameTips.size())) return;
    const GameTip& tip = _gameTips[static_cast<size_t>(_currentGameTipIndex)];
    // One second into a four-second tip gives 0.25. A zero duration goes straight to the curve's
    // end instead of dividing by zero.
    const float t = tip.duration() > 0.0f ? std::clamp((now - _currentGameTipStartTime) / tip.duration(), 0.0f, 1.0f)
                                          : 1.0f;
    if (engine::TextLabel* label = _richText.get())
        label->color.a = engine::Mathf::Lerp(0.0f, 1.0f, _alphaCurve.Evaluate(t));
}

}  // namespace game
