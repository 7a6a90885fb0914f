/*
 * Turns each reported kill or destroyed crate into points, statistics and achievement progress.
 * Points and statistics go through the current MissionController, and both are silently dropped
 * when there is none. The manager itself keeps only the time of the last kill and the size of the
 * running chain, which decide whether the next kill earns the multi-kill award.
 */
#include "game/missions/ScoreManager.h"

#include <typeinfo>

#include "engine/time/Time.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/Boss.h"
#include "game/enemies/HoverCar.h"
#include "game/missions/MissionController.h"
#include "game/shell/TimeController.h"
#include "game/shell/services/SocialManager.h"

namespace game {

namespace {

void IncreaseScore(const ScoreDefinition* definition) {
    if (MissionController* mc = MissionController::instance.get()) mc->IncreaseScore(definition);
}

Statistics* MissionStatistics() {
    MissionController* mc = MissionController::instance.get();
    return mc ? mc->statistics() : nullptr;
}

}  // namespace

void ScoreManager::OnEnemyKilled(EnemyBase& enemy) {
    Statistics* statistics = MissionStatistics();
    // A missing award also skips the kind statistic and achievements, but the kill still counts
    // for the chain and slow motion.
    if (!enemy.scoreOnKilled()) {
        engine::Log::Error("Enemy 'Score On Killed' field is empty.", &gameObject());
    } else {
        // 2. The award.
        IncreaseScore(enemy.scoreOnKilled());
        // 3. The kind statistic, by class.
        if (typeid(enemy) == typeid(HoverCar)) {
            // Only an exact HoverCar gets here; a subclass falls through to the casts below.
            if (IsWithin(enemy.enemyType(), EnemyType::Small)) {
                if (statistics) statistics->smallEnemiesKilled.OnSmallEnemyKilled();
            } else if (IsWithin(enemy.enemyType(), EnemyType::Medium)) {
                if (statistics) statistics->mediumEnemiesKilled.OnMediumEnemyKilled();
            } else {
                // The award has already been given; only the kind statistic is left out.
                engine::Log::Error("The hover car enemy '" + enemy.gameObject().name + "' type '" +
                                       std::to_string(static_cast<int>(enemy.enemyType())) + "' unhandled.",
                                   &gameObject());
            }
        } else if (dynamic_cast<AirborneEnemy*>(&enemy)) {
            if (statistics) statistics->airborneEnemiesKilled.OnAirborneEnemyKilled();
        } else if (dynamic_cast<Boss*>(&enemy)) {
            if (statistics) statistics->bossEnemiesKilled.OnBossEnemyKilled();
        }
        // 4. The kill achievements.
        if (SocialManager* social = SocialManager::instance.get()) {
            social->AddProgress(AchievementType::FirstBlood, 1);
            social->AddProgress(AchievementType::KillEnemiesOne, 1);
            social->AddProgress(AchievementType::KillEnemiesTwo, 1);
            social->AddProgress(AchievementType::KillEnemiesThree, 1);
        }
    }
    // 5. The chain, measured from the previous kill.
    const float now = engine::Time::time();
    // A negative time means no kill yet. With a delay of 3, kills at 10, 12 and 16 give sizes 1, 2
    // and 1, as 16 - 12 exceeds 3; a gap of exactly 3 still chains.
    if (_lastEnemyKilledTime < 0.0f || now - _lastEnemyKilledTime > _multiKillMaxDelay) {
        _multiKillSize = 1;
    } else {
        IncreaseScore(_scoreOnMultiKill.get());
        // Tested before the increment, so a chain counts as one multi-kill at its second kill,
        // however long it grows.
        if (_multiKillSize == 1 && statistics) statistics->multiKills.OnMultiKill();
        // Stops at 65535 instead of wrapping to 0.
        if (_multiKillSize < UINT16_MAX) ++_multiKillSize;
        if (statistics) statistics->highestMultiKill.OnMultiKill(_multiKillSize);
    }
    // 6. The last of its wave.
    if (enemy.isLastInWave) TimeController::StartSlowMotion();
    // Stored last, because the chain test above needs the previous kill's time.
    _lastEnemyKilledTime = now;
}

void ScoreManager::OnCrateDestroyed(const ScoreDefinition* crateScoreOnKilled) {
    if (!crateScoreOnKilled) {
        engine::Log::Error("Crate 'Score On Killed' field is empty.", &gameObject());
        // A crate without an award isn't counted in the statistics either.
        return;
    }
    IncreaseScore(crateScoreOnKilled);
    if (Statistics* statistics = MissionStatistics()) statistics->cratesDestroyed.OnCrateDestroyed();
}

}  // namespace game
