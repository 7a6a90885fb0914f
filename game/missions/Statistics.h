#pragma once

#include <array>

#include "game/missions/StatisticsItemGunKills.h"
#include "game/missions/StatisticsItems.h"

namespace game {

/// The fifteen statistics of one mission, in memory only: created and restarted when the
/// mission starts, fed while it runs, read by the challenges and listed at the mission's end,
/// in field order.
class Statistics {
public:
    using Items = std::array<IStatisticsItem*, 15>;

    StatisticsItemAccuracy accuracy;
    StatisticsItemSmallEnemiesKilled smallEnemiesKilled;
    StatisticsItemMediumEnemiesKilled mediumEnemiesKilled;
    StatisticsItemAirborneEnemiesKilled airborneEnemiesKilled;
    StatisticsItemBossEnemiesKilled bossEnemiesKilled;
    StatisticsItemEnemiesKilled enemiesKilled;
    StatisticsItemEnemiesKilledByKillingBomber enemiesKilledByKillingBomber;
    StatisticsItemGunKills gunKills;
    StatisticsItemFavoriteWeapon favoriteWeapon;
    StatisticsItemTowersBuilt towersBuilt;
    StatisticsItemMultiKills multiKills;
    StatisticsItemHighestMultiKill highestMultiKill;
    StatisticsItemMissionClearTime missionClearTime;
    StatisticsItemMoves moves;
    StatisticsItemCratesDestroyed cratesDestroyed;

    /// `enemiesKilled` = the small, medium, airborne and boss kill counts summed.
    void RefreshEnemiesKilled() {
        enemiesKilled._killCount = smallEnemiesKilled.GetValueRaw() + mediumEnemiesKilled.GetValueRaw() +
                                   airborneEnemiesKilled.GetValueRaw() + bossEnemiesKilled.GetValueRaw();
    }
    /// The fifteen items in field order, `enemiesKilled` recomputed first.
    Items GetEnumerator() {
        RefreshEnemiesKilled();
        return {&accuracy,
                &smallEnemiesKilled,
                &mediumEnemiesKilled,
                &airborneEnemiesKilled,
                &bossEnemiesKilled,
                &enemiesKilled,
                &enemiesKilledByKillingBomber,
                &gunKills,
                &favoriteWeapon,
                &towersBuilt,
                &multiKills,
                &highestMultiKill,
                &missionClearTime,
                &moves,
                &cratesDestroyed};
    }
    void RestartStatistics() {
        for (IStatisticsItem* item : GetEnumerator()) item->RestartValue();
    }
};

}  // namespace game
