#pragma once

#include <cstdint>
#include <string>

#include "game/combat/GunType.h"
#include "game/combat/TowerType.h"
#include "game/missions/MultikillSize.h"
#include "game/missions/ObjectiveBase.h"

namespace game {

class Statistics;

// The challenges: indeterminate objectives over the mission's statistics. Each shows
// [0] the current value, [1] "/", [2] the target and [3] its label. Targets are shown through
// the shared number table, so they are settings in 0 to 999.

/// Fails once the tower has moved along its rail more than `maxMoves` times.
class MaxMovesObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<MaxMovesObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("maxMoves", &MaxMovesObjective::maxMoves).Min(0).Max(999);
    }
    int maxMoves = 0;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Failure; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Succeeds once the tower has moved along its rail `minMoves` times.
class MinMovesObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<MinMovesObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("minMoves", &MinMovesObjective::minMoves).Min(0).Max(999);
    }
    int minMoves = 1;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Succeeds once `targetAmount` enemies were killed.
class KillEnemiesObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<KillEnemiesObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("targetAmount", &KillEnemiesObjective::targetAmount).Min(0).Max(999);
    }
    int targetAmount = 0;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Succeeds once `targetAmount` enemies died in the explosion of a killed bomber.
class KillEnemiesByKillingBomberObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<KillEnemiesByKillingBomberObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("targetAmount", &KillEnemiesByKillingBomberObjective::targetAmount).Min(0).Max(999);
    }
    int targetAmount = 0;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Succeeds once `amount` enemies were killed with the gun `gunType`.
class KillWithSpecificGunObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<KillWithSpecificGunObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("amount", &KillWithSpecificGunObjective::amount).Min(0).Max(999);
        f.Field("gunType", &KillWithSpecificGunObjective::gunType);
    }
    int amount = 0;
    GunType gunType = GunType::BasePrimary;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Succeeds once `targetAmount` multi-kill chains were scored.
class ScoreMultikillsObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<ScoreMultikillsObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("targetAmount", &ScoreMultikillsObjective::targetAmount).Min(0).Max(999);
    }
    int targetAmount = 0;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Succeeds once a multi-kill chain of `multikillSize` kills was scored.
class ScoreMultikillSizeObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<ScoreMultikillSizeObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("multikillSize", &ScoreMultikillSizeObjective::multikillSize);
    }
    MultikillSize multikillSize = MultikillSize::DoubleKill;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    /// A size outside 2 to 7 throws `ArgumentOutOfRangeError` naming "multikillSize".
    std::string GetDescription() override;
};

/// Succeeds once `targetAmount` supply crates were destroyed.
class DestroyCratesObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<DestroyCratesObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("targetAmount", &DestroyCratesObjective::targetAmount).Min(0).Max(999);
    }
    int targetAmount = 0;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Success; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Judged only at the end of the mission: the accuracy in percent (rounded, halves to even)
/// must reach `targetAccuracy`. A success at 100 % counts toward the accuracy achievement.
class ReachAccuracyObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<ReachAccuracyObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("targetAccuracy", &ReachAccuracyObjective::targetAccuracy).Min(0).Max(100);
    }
    int targetAccuracy = 0;  ///< percent
    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Unresolved; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    void OnResolved() override;
    std::string GetDescription() override;

private:
    int RoundedAccuracy() const;
};

/// Deploy `amount` towers of `towerType`, or, with `specificTypeOnly`, towers of that type
/// only (with `deployAtLeastOne`, at least one).
class DeploySpecificTowerObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<DeploySpecificTowerObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("specificTypeOnly", &DeploySpecificTowerObjective::specificTypeOnly);
        f.Field("amount", &DeploySpecificTowerObjective::amount).Min(0).Max(999);
        f.Field("deployAtLeastOne", &DeploySpecificTowerObjective::deployAtLeastOne);
        f.Field("towerType", &DeploySpecificTowerObjective::towerType);
    }
    bool specificTypeOnly = false;
    int amount = 0;
    bool deployAtLeastOne = true;
    TowerType towerType = TowerType::Cannon;
    ObjectiveStatus earlyResolvedObjectiveStatus() const override {
        return specificTypeOnly ? ObjectiveStatus::Failure : ObjectiveStatus::Success;
    }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override;
};

/// Kill the boss within `seconds` of game time from the end of its cinematic.
class DefeatBossInUnderSecondsObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<DefeatBossInUnderSecondsObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("seconds", &DefeatBossInUnderSecondsObjective::seconds).Min(0).Max(999);
    }
    int seconds = 0;

    bool bossSpawned() const { return _bossSpawned; }
    /// Set by the camera navigator when the boss wave's cinematic has played.
    void SetBossSpawned(bool value) { _bossSpawned = value; }
    bool bossKilled() const { return _bossKilled; }
    /// Set when the world's final boss dies.
    void SetBossKilled(bool value) { _bossKilled = value; }

    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Failure; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;
    void OnAfterFrame() override;

protected:
    std::string GetDescription() override;

private:
    bool _bossSpawned = false;
    bool _bossKilled = false;
    float _timeTotal = 0.0f;  ///< game seconds between the cinematic and the boss's death
};

}  // namespace game
