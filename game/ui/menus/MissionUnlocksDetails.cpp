#include "game/ui/menus/MissionUnlocksDetails.h"

#include "game/shell/foundation/Errors.h"

namespace game {

const std::string& MissionUnlocksDetails::GetGunTypeTitle(GunType gunType) const {
    switch (gunType) {
        case GunType::BasePrimary:
            return _basePrimaryTitle;
        case GunType::BaseSecondary:
            return _baseSecondaryTitle;
        case GunType::RocketPrimary:
            return _rocketPrimaryTitle;
        case GunType::RocketSecondary:
            return _rocketSecondaryTitle;
        case GunType::LaserPrimary:
            return _laserPrimaryTitle;
        case GunType::LaserSecondary:
            return _laserSecondaryTitle;
    }
    throw ArgumentOutOfRangeError("gunType", static_cast<long long>(gunType));
}

}  // namespace game
