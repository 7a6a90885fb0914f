/*
 * Refreshes the build marker from the answer of TowerSpawner::CanShowRadialMenu and passes a
 * button press on to the spawner. The reinitialized callback finds the beacon the marker stands
 * for; without one a press does nothing. OnFrame does the whole refresh, and OnEnable and that
 * callback call it directly so that no stale state shows until the next frame. The ring's fade
 * hangs on one stored start time, which is negative while no fade runs.
 */
#include "game/combat/TowerSpawnerIndicator.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"

namespace game {

void TowerSpawnerIndicator::OnCreate() {
    _button = gameObject().GetComponentInChildren<engine::Button>(true);
    if (engine::Button* b = _button.get()) b->onClick.AddListener([this] { OnBuildButtonClick(); });
}

void TowerSpawnerIndicator::OnBuildButtonClick() {
    // Asked again at the press, since the answer may have changed after OnFrame last set the
    // button.
    if (!TowerSpawner::CanShowRadialMenu()) return;
    TowerSpawner* spawner = TowerSpawner::instance.get();
    SpawnBeacon* beacon = _spawnBeacon.get();
    if (spawner && beacon) spawner->ShowRadialMenu(*beacon);
}

void TowerSpawnerIndicator::OnEnable() {
    // Restarts the fade even if the ring's image stayed enabled, a case the check in OnFrame would
    // not catch.
    _iconHighlighterFadeInStartTime = engine::Time::realtimeSinceStartup();
    OnFrame();
}

void TowerSpawnerIndicator::OnFrame() {
    const bool possible = TowerSpawner::CanShowRadialMenu();
    if (engine::Button* b = _button.get())
        if (b->interactable != possible) {
            b->interactable = possible;
            b->UpdateSelectionState();
        }
    if (engine::Image* icon = _iconImage.get()) icon->sprite = possible ? _buildAvailableIcon : _buildUnavailableIcon;
    engine::Image* ring = _iconHighlighter.get();
    if (!ring) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (possible) {
        if (!ring->enabled()) {
            ring->SetEnabled(true);
            _iconHighlighterFadeInStartTime = now;
        }
        if (_iconHighlighterFadeInStartTime >= 0.0f) {
            // With a duration of 0.5, a ring started 0.25 seconds ago gets alpha 0.5. A duration
            // of 0 avoids the division and shows it at once.
            const float alpha = _fadeInDuration > 0.0f
                                    ? std::clamp((now - _iconHighlighterFadeInStartTime) / _fadeInDuration, 0.0f, 1.0f)
                                    : 1.0f;
            ring->color.a = alpha;
            if (alpha >= 1.0f) _iconHighlighterFadeInStartTime = -1.0f;
        }
        ring->transform().Rotate(engine::vec3::forward, _rotationSpeed * engine::Time::unscaledDeltaTime(),
                                 engine::Space::Self);
    } else if (ring->enabled()) {
        ring->SetEnabled(false);
        _iconHighlighterFadeInStartTime = -1.0f;
    }
}

void TowerSpawnerIndicator::OnScreenIndicatorReinitialized(ScreenIndicator& indicator) {
    _screenIndicator = &indicator;
    ScreenIndicatorTarget* target = indicator.target();
    _spawnBeacon = target ? target->gameObject().GetComponent<SpawnBeacon>() : nullptr;
    OnFrame();
}

void TowerSpawnerIndicator::OnScreenIndicatorDeinitialized(ScreenIndicator& indicator) {
    // An indicator that has since been replaced must not clear the beacon of its successor.
    if (_screenIndicator.get() != &indicator) return;
    _screenIndicator = nullptr;
    _spawnBeacon = nullptr;
}

}  // namespace game
