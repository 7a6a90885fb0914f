#pragma once

#include "game/missions/StatisticsItemGunKills.h"
#include "game/missions/StatisticsItems.h"

namespace game {

/// The statistics of one mission, in memory only: created and restarted when the mission
/// starts, fed while it runs, read by the challenges and at the mission's end. Members so far:
/// every item but the favourite weapon, and `RestartStatistics` (the enumeration and the
/// display texts come with the score rules).
class Statistics {
public:
    StatisticsItemAccuracy accuracy;
    StatisticsItemSmallEnemiesKilled smallEnemiesKilled;
    StatisticsItemMediumEnemiesKilled mediumEnemiesKilled;
    StatisticsItemAirborneEnemiesKilled airborneEnemiesKilled;
    StatisticsItemBossEnemiesKilled bossEnemiesKilled;
    StatisticsItemEnemiesKilled enemiesKilled;
    StatisticsItemEnemiesKilledByKillingBomber enemiesKilledByKillingBomber;
    StatisticsItemGunKills gunKills;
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
    void RestartStatistics() {
        RefreshEnemiesKilled();
        accuracy.RestartValue();
        smallEnemiesKilled.RestartValue();
        mediumEnemiesKilled.RestartValue();
        airborneEnemiesKilled.RestartValue();
        bossEnemiesKilled.RestartValue();
        enemiesKilled.RestartValue();
        enemiesKilledByKillingBomber.RestartValue();
        gunKills.RestartValue();
        towersBuilt.RestartValue();
        multiKills.RestartValue();
        highestMultiKill.RestartValue();
        missionClearTime.RestartValue();
        moves.RestartValue();
        cratesDestroyed.RestartValue();
    }
};

}  // namespace game
