#pragma once

#include <string>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"
#include "game/combat/TowerType.h"

namespace game {

/// The display titles of the six gun types and the titles and descriptions of the four tower
/// types, read by the mission-end panel, the campaign map, the build menu, the objectives and
/// the statistics.
class MissionUnlocksDetails : public engine::Asset {
public:
    static void Describe(engine::Fields<MissionUnlocksDetails>& f) {
        f.Field("_basePrimaryTitle", &MissionUnlocksDetails::_basePrimaryTitle);
        f.Field("_baseSecondaryTitle", &MissionUnlocksDetails::_baseSecondaryTitle);
        f.Field("_rocketPrimaryTitle", &MissionUnlocksDetails::_rocketPrimaryTitle);
        f.Field("_rocketSecondaryTitle", &MissionUnlocksDetails::_rocketSecondaryTitle);
        f.Field("_laserPrimaryTitle", &MissionUnlocksDetails::_laserPrimaryTitle);
        f.Field("_laserSecondaryTitle", &MissionUnlocksDetails::_laserSecondaryTitle);
        f.Field("_cannonTowerTitle", &MissionUnlocksDetails::_cannonTowerTitle);
        f.Field("_cannonTowerDescription", &MissionUnlocksDetails::_cannonTowerDescription);
        f.Field("_freezeTowerTitle", &MissionUnlocksDetails::_freezeTowerTitle);
        f.Field("_freezeTowerDescription", &MissionUnlocksDetails::_freezeTowerDescription);
        f.Field("_mortarTowerTitle", &MissionUnlocksDetails::_mortarTowerTitle);
        f.Field("_mortarTowerDescription", &MissionUnlocksDetails::_mortarTowerDescription);
        f.Field("_gaussTowerTitle", &MissionUnlocksDetails::_gaussTowerTitle);
        f.Field("_gaussTowerDescription", &MissionUnlocksDetails::_gaussTowerDescription);
    }

    std::string _basePrimaryTitle;
    std::string _baseSecondaryTitle;
    std::string _rocketPrimaryTitle;
    std::string _rocketSecondaryTitle;
    std::string _laserPrimaryTitle;
    std::string _laserSecondaryTitle;
    std::string _cannonTowerTitle;
    std::string _cannonTowerDescription;
    std::string _freezeTowerTitle;
    std::string _freezeTowerDescription;
    std::string _mortarTowerTitle;
    std::string _mortarTowerDescription;
    std::string _gaussTowerTitle;
    std::string _gaussTowerDescription;

    /// The title of one of the six single-flag values; any other value (a combination
    /// included) throws `ArgumentOutOfRangeError` naming "gunType".
    const std::string& GetGunTypeTitle(GunType gunType) const;
    /// The title of one of the four single-flag values, empty for `None`; any other value
    /// throws `ArgumentOutOfRangeError` naming "towerType".
    const std::string& GetTowerTypeTitle(TowerType towerType) const;
    /// The description, as `GetTowerTypeTitle` picks the title.
    const std::string& GetTowerTypeDescription(TowerType towerType) const;
};

}  // namespace game
