#pragma once

#include <cstdint>
#include <string_view>

#include "game/combat/GunType.h"
#include "game/missions/StatisticsItems.h"

namespace game {

/// The mission statistic "Gun kills": kills counted per player gun at the moment of death.
class StatisticsItemGunKills : public StatisticsItemBase<uint64_t> {
public:
    std::string_view name() const override { return "Gun kills"; }
    uint64_t GetValueRaw() const override { return gunKillsTotal(); }
    std::string GetValue() const override { return std::to_string(gunKillsTotal()); }

    /// One kill for a gun: one of the six single-flag values, else `ArgumentOutOfRangeError`
    /// naming "gunType".
    void OnGunKill(GunType gunType);
    /// The kills of one gun, same values as `OnGunKill`.
    uint64_t GetGunKillsByGunType(GunType gunType) const;
    uint64_t gunKillsTotal() const;
    void RestartValue() override;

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
