/*
 * Maps a gun type to its family's crosshair, shows that one and hides the others.
 */
#include "game/ui/hud/CrosshairHub.h"

#include "game/shell/foundation/Errors.h"

namespace game {

void CrosshairHub::SetCrosshairState(Crosshair* crosshair, bool state) {
    // Lets a crosshair that is not set be skipped.
    if (!crosshair) return;
    if (state)
        crosshair->Show();
    else
        crosshair->Hide();
}

void CrosshairHub::SetCurrentCrosshair(GunType gunType) {
    Crosshair* shown = nullptr;
    switch (gunType) {
        case GunType::BasePrimary:
        case GunType::BaseSecondary:
            shown = _crosshairCannon.get();
            break;
        case GunType::RocketPrimary:
        case GunType::RocketSecondary:
            shown = _crosshairRocket.get();
            break;
        case GunType::LaserPrimary:
        case GunType::LaserSecondary:
            shown = _crosshairLaser.get();
            break;
        default:
            // Thrown before anything is shown or hidden, so the current crosshair stays.
            throw ArgumentOutOfRangeError("gunType", static_cast<long long>(gunType));
    }
    // All three are set on each call, whatever was shown before. If the chosen one is missing, the
    // others are hidden and the current crosshair becomes null.
    SetCrosshairState(_crosshairCannon.get(), shown == _crosshairCannon.get());
    SetCrosshairState(_crosshairRocket.get(), shown == _crosshairRocket.get());
    SetCrosshairState(_crosshairLaser.get(), shown == static_cast<Crosshair*>(_crosshairLaser.get()));
    _currentCrosshair = shown;
}

}  // namespace game
