#pragma once

#include <string>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"

namespace game {

/// The titles of the gun types and the titles and descriptions of the tower types. Members so
/// far: the six gun titles and `GetGunTypeTitle` (the tower texts come with the mission-end
/// panel).
class MissionUnlocksDetails : public engine::Asset {
public:
    static void Describe(engine::Fields<MissionUnlocksDetails>& f) {
        f.Field("_basePrimaryTitle", &MissionUnlocksDetails::_basePrimaryTitle);
        f.Field("_baseSecondaryTitle", &MissionUnlocksDetails::_baseSecondaryTitle);
        f.Field("_rocketPrimaryTitle", &MissionUnlocksDetails::_rocketPrimaryTitle);
        f.Field("_rocketSecondaryTitle", &MissionUnlocksDetails::_rocketSecondaryTitle);
        f.Field("_laserPrimaryTitle", &MissionUnlocksDetails::_laserPrimaryTitle);
        f.Field("_laserSecondaryTitle", &MissionUnlocksDetails::_laserSecondaryTitle);
    }

    std::string _basePrimaryTitle;
    std::string _baseSecondaryTitle;
    std::string _rocketPrimaryTitle;
    std::string _rocketSecondaryTitle;
    std::string _laserPrimaryTitle;
    std::string _laserSecondaryTitle;

    /// The title of one of the six single-flag values; any other value throws
    /// `ArgumentOutOfRangeError` naming "gunType".
    const std::string& GetGunTypeTitle(GunType gunType) const;
};

}  // namespace game
