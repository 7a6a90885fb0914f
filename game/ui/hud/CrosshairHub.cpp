#include "game/ui/hud/CrosshairHub.h"

#include "game/shell/foundation/Errors.h"

namespace game {

void CrosshairHub::SetCurrentCrosshair(GunType gunType) {
    bool cannon = false, rocket = false, laser = false;
    switch (gunType) {
        case GunType::BasePrimary:
        case GunType::BaseSecondary:
            cannon = true;
            break;
        case GunType::RocketPrimary:
        case GunType::RocketSecondary:
            rocket = true;
            break;
        case GunType::LaserPrimary:
        case GunType::LaserSecondary:
            laser = true;
            break;
        default:
            throw ArgumentOutOfRangeError("gunType", static_cast<long long>(gunType));
    }
    if (_crosshairCannon) _crosshairCannon->SetActive(cannon);
    if (_crosshairRocket) _crosshairRocket->SetActive(rocket);
    if (_crosshairLaser) _crosshairLaser->gameObject().SetActive(laser);
}

}  // namespace game
