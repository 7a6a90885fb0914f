#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/missions/ScoreDefinition.h"

namespace game {

class EnemyBase;
class ObjectiveCrate;

/// Turns kills and destroyed crates into awards and statistics, one per mission scene: the
/// award, the kind statistic, the kill achievements, multi-kill chains (each kill within
/// `_multiKillMaxDelay` seconds of game time of the one before adds `_scoreOnMultiKill`) and the
/// slow motion when the enemy placed last in its wave dies.
class ScoreManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScoreManager>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_multiKillMaxDelay", &ScoreManager::_multiKillMaxDelay).Min(0.0);
        f.Field("_scoreOnMultiKill", &ScoreManager::_scoreOnMultiKill);
    }
    /// Set when the manager is created, empty once it is gone.
    static inline engine::Ref<ScoreManager> instance;

    float _multiKillMaxDelay = 3.0f;  ///< seconds of game time between two kills of a chain
    engine::Ref<ScoreDefinition> _scoreOnMultiKill;

    float lastEnemyKilledTime() const { return _lastEnemyKilledTime; }
    float multiKillMaxDelay() const { return _multiKillMaxDelay; }
    ScoreDefinition* scoreOnMultiKill() const { return _scoreOnMultiKill.get(); }
    uint16_t multiKillSize() const { return _multiKillSize; }

    /// Once per kill, never for an enemy that died by reaching an objective.
    void OnEnemyKilled(EnemyBase& enemy);
    /// Once per destroyed supply crate; the crate's award, `scoreOnKilled`, may be missing.
    void OnCrateDestroyed(const ScoreDefinition* crateScoreOnKilled);
    /// Ends the current multi-kill chain.
    void OnMissionEnded() { _multiKillSize = 1; }
    void FinishMultiKill() { _multiKillSize = 1; }

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    float _lastEnemyKilledTime = -1.0f;
    uint16_t _multiKillSize = 1;
};

}  // namespace game
