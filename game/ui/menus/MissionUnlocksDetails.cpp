/*
 * Turns a single gun or tower value into its text by a plain switch. The getters return references
 * into this asset or to a shared constant, so a caller must not keep one beyond the asset's life.
 */
#include "game/ui/menus/MissionUnlocksDetails.h"

#include "game/shell/foundation/Errors.h"

namespace game {

namespace {

// Stands behind the None cases. The getters return references, so this string has to outlive the
// call; a local one would dangle.
const std::string kNone;

}  // namespace

// There is no None case here, unlike in the tower getters, so everything but the six listed values
// reaches the throw.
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

const std::string& MissionUnlocksDetails::GetTowerTypeTitle(TowerType towerType) const {
    switch (towerType) {
        case TowerType::None:
            return kNone;
        case TowerType::Cannon:
            return _cannonTowerTitle;
        case TowerType::Freeze:
            return _freezeTowerTitle;
        case TowerType::Mortar:
            return _mortarTowerTitle;
        case TowerType::Gauss:
            return _gaussTowerTitle;
    }
    throw ArgumentOutOfRangeError("towerType", static_cast<long long>(towerType));
}

// Handles the same cases as GetTowerTypeTitle; a new tower type needs a case in both.
const std::string& MissionUnlocksDetails::GetTowerTypeDescription(TowerType towerType) const {
    switch (towerType) {
        case TowerType::None:
            return kNone;
        case TowerType::Cannon:
            return _cannonTowerDescription;
        case TowerType::Freeze:
            return _freezeTowerDescription;
        case TowerType::Mortar:
            return _mortarTowerDescription;
        case TowerType::Gauss:
            return _gaussTowerDescription;
    }
    throw ArgumentOutOfRangeError("towerType", static_cast<long long>(towerType));
}

}  // namespace game
