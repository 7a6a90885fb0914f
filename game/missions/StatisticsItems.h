#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "game/combat/TowerType.h"

namespace game {

// The mission statistics the challenges and the mission's end read. Members so far: the
// counters, their increments, the raw values and `RestartValue` (the display texts and the
// favourite weapon come with the score rules).

/// One 64-bit counter with an increment.
class StatisticsItemCount {
public:
    uint64_t GetValueRaw() const { return _count; }
    void RestartValue() { _count = 0; }

protected:
    void Increment(uint64_t amount = 1) { _count += amount; }

private:
    uint64_t _count = 0;
};

class StatisticsItemSmallEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const { return "Small enemies killed"; }
    void OnSmallEnemyKilled() { Increment(); }
};

class StatisticsItemMediumEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const { return "Medium enemies killed"; }
    void OnMediumEnemyKilled() { Increment(); }
};

class StatisticsItemAirborneEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const { return "Airborne enemies killed"; }
    void OnAirborneEnemyKilled() { Increment(); }
};

class StatisticsItemBossEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const { return "Boss enemies killed"; }
    void OnBossEnemyKilled() { Increment(); }
};

/// The sum of the four kill counts, recomputed by `Statistics::RefreshEnemiesKilled`.
class StatisticsItemEnemiesKilled {
public:
    std::string_view name() const { return "Enemies killed total"; }
    bool showInGui() const { return false; }
    uint64_t GetValueRaw() const { return _killCount; }
    void RestartValue() { _killCount = 0; }
    uint64_t _killCount = 0;
};

class StatisticsItemEnemiesKilledByKillingBomber : public StatisticsItemCount {
public:
    std::string_view name() const { return "Enemies killed by killing bomber"; }
    void OnEnemiesKilledByKillingBomber(uint64_t count) { Increment(count); }
};

class StatisticsItemMultiKills : public StatisticsItemCount {
public:
    std::string_view name() const { return "Multi kills"; }
    void OnMultiKill() { Increment(); }
};

class StatisticsItemMoves : public StatisticsItemCount {
public:
    std::string_view name() const { return "Moves"; }
    void OnMoved() { Increment(); }
};

class StatisticsItemCratesDestroyed : public StatisticsItemCount {
public:
    std::string_view name() const { return "Supply crates destroyed"; }
    void OnCrateDestroyed() { Increment(); }
};

class StatisticsItemHighestMultiKill {
public:
    std::string_view name() const { return "Highest multi kill"; }
    uint16_t GetValueRaw() const { return _highestMultiKill; }
    /// Keeps the larger of the stored value and `size`.
    void OnMultiKill(uint16_t size) {
        if (size > _highestMultiKill) _highestMultiKill = size;
    }
    void RestartValue() { _highestMultiKill = 0; }

private:
    uint16_t _highestMultiKill = 0;
};

/// Towers deployed, per type.
class StatisticsItemTowersBuilt {
public:
    std::string_view name() const { return "Towers built"; }
    /// Cannon, Freeze, Mortar or Gauss; None throws `std::invalid_argument`, any other value
    /// `ArgumentOutOfRangeError` naming "towerType".
    void OnTowerBuilt(TowerType towerType) { ++Counter(towerType); }
    uint64_t GetTowersBuiltByTowerType(TowerType towerType) const {
        return const_cast<StatisticsItemTowersBuilt*>(this)->Counter(towerType);
    }
    uint64_t towersBuilt() const {
        return _cannonTowersBuilt + _freezeTowersBuilt + _mortarTowersBuilt + _gaussTowersBuilt;
    }
    uint64_t GetValueRaw() const { return towersBuilt(); }
    void RestartValue() {
        _cannonTowersBuilt = _freezeTowersBuilt = _mortarTowersBuilt = _gaussTowersBuilt = 0;
    }

private:
    uint64_t& Counter(TowerType towerType);

    uint64_t _cannonTowersBuilt = 0;
    uint64_t _freezeTowersBuilt = 0;
    uint64_t _mortarTowersBuilt = 0;
    uint64_t _gaussTowersBuilt = 0;
};

/// Shots that hit and beam time on target, as a fraction 0 to 1.
class StatisticsItemAccuracy {
public:
    static constexpr int kMaxShots = 32767;

    std::string_view name() const { return "Accuracy"; }
    /// A player shot; returns its id. Shots beyond the buffer are not tracked (id -1).
    int16_t OnFire();
    /// One hit of shot `shotId`; negative ids (hits of no player shot) are ignored.
    void OnHit(int16_t shotId);
    void OnChannel(float deltaTime, bool hit);
    /// (A + h) / (B + s): h the shots that hit, s the shots fired, B and A the beam time and
    /// the beam time on target rounded up to whole seconds; 0 when nothing was fired.
    float GetValueRaw() const;
    void RestartValue();

private:
    std::array<uint8_t, kMaxShots> _fireBuffer{};
    int16_t _fireBufferIndex = 0;
    float _totalChannelingTime = 0.0f;
    float _accurateChannelingTime = 0.0f;
};

class StatisticsItemMissionClearTime {
public:
    std::string_view name() const { return "Mission clear time"; }
    float GetValueRaw() const { return _missionPlayTime; }
    /// Freezes the mission controller's play time.
    void OnMissionEnded();
    void RestartValue() { _missionPlayTime = 0.0f; }

private:
    float _missionPlayTime = 0.0f;
};

}  // namespace game
