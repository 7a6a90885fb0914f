/*
 * Keeps one kill counter per gun and turns a GunType into its counter in a single switch that both
 * the increment and the per-gun read go through. The total is added up from the six counters on
 * request, so there is no stored sum to keep in step.
 */
#include "game/missions/StatisticsItemGunKills.h"

#include "game/shell/foundation/Errors.h"

namespace game {

uint64_t& StatisticsItemGunKills::Counter(GunType gunType) {
    switch (gunType) {
        case GunType::BasePrimary:
            return _basePrimaryKills;
        case GunType::BaseSecondary:
            return _baseSecondaryKills;
        case GunType::RocketPrimary:
            return _rocketPrimaryKills;
        case GunType::RocketSecondary:
            return _rocketSecondaryKills;
        case GunType::LaserPrimary:
            return _laserPrimaryKills;
        case GunType::LaserSecondary:
            return _laserSecondaryKills;
    }
    // Two flags combined match no case and end here; the throw precedes the increment in
    // `OnGunKill`, so no counter changes.
    throw ArgumentOutOfRangeError("gunType", static_cast<long long>(gunType));
}

void StatisticsItemGunKills::OnGunKill(GunType gunType) {
    ++Counter(gunType);
}

uint64_t StatisticsItemGunKills::GetGunKillsByGunType(GunType gunType) const {
    // The cast only lets the const read share the switch; the count is returned by value.
    return const_cast<StatisticsItemGunKills*>(this)->Counter(gunType);
}

uint64_t StatisticsItemGunKills::gunKillsTotal() const {
    return _basePrimaryKills + _baseSecondaryKills + _rocketPrimaryKills + _rocketSecondaryKills +
           _laserPrimaryKills + _laserSecondaryKills;
}

void StatisticsItemGunKills::RestartValue() {
    _basePrimaryKills = _baseSecondaryKills = _rocketPrimaryKills = 0;
    _rocketSecondaryKills = _laserPrimaryKills = _laserSecondaryKills = 0;
}

}  // namespace game
