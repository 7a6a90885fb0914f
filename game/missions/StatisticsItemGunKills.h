#pragma once

#include <cstdint>
#include <string_view>

#include "game/combat/GunType.h"

namespace game {

/// The mission statistic "Gun kills": kills counted per player gun at the moment of death.
/// Members so far: the six counters, `OnGunKill`, `GetGunKillsByGunType`, `gunKillsTotal`,
/// `name` and `RestartValue` (the statistics list and its display come with the score rules).
class StatisticsItemGunKills {
public:
    std::string_view name() const { return "Gun kills"; }

    /// One kill for a gun: one of the six single-flag values, else `ArgumentOutOfRangeError`
    /// naming "gunType".
    void OnGunKill(GunType gunType);
    /// The kills of one gun, same values as `OnGunKill`.
    uint64_t GetGunKillsByGunType(GunType gunType) const;
    uint64_t gunKillsTotal() const;
    void RestartValue();

private:
    uint64_t& Counter(GunType gunType);

    uint64_t _basePrimaryKills = 0;
    uint64_t _baseSecondaryKills = 0;
    uint64_t _rocketPrimaryKills = 0;
    uint64_t _rocketSecondaryKills = 0;
    uint64_t _laserPrimaryKills = 0;
    uint64_t _laserSecondaryKills = 0;
};

}  // namespace game
