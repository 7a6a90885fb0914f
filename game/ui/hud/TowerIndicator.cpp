/*
 * Binds the icon to the tower behind a screen indicator and releases it again.
 */
#include "game/ui/hud/TowerIndicator.h"

#include "game/controls/ScreenIndicatorTarget.h"

namespace game {

void TowerIndicator::OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) {
    _screenIndicator = &screenIndicator;
    ScreenIndicatorTarget* target = screenIndicator.target();
    Tower* tower = target ? target->gameObject().GetComponent<Tower>() : nullptr;
    _tower = tower;
    // Without a tower the sprite is cleared, so the previous tower's icon does not linger.
    if (engine::Image* image = _iconImage.get()) image->sprite = tower ? tower->icon : std::string();
}

void TowerIndicator::OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) {
    // Only the bound indicator may clear the binding.
    if (_screenIndicator.get() != &screenIndicator) return;
    _screenIndicator = nullptr;
    _tower = nullptr;
}

}  // namespace game
