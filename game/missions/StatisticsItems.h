#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/combat/GunType.h"
#include "game/combat/TowerType.h"

namespace game {

// The fifteen mission statistics: each has a name, a display text and a raw value that the
// challenges read; all are in memory only.

/// One statistic as the end-of-mission list shows it.
class IStatisticsItem {
public:
    virtual ~IStatisticsItem() = default;
    virtual std::string_view name() const = 0;
    virtual bool showInGui() const = 0;
    /// The display text.
    virtual std::string GetValue() const = 0;
    virtual void RestartValue() = 0;
};

/// A statistic whose raw value is a T.
template <typename T>
class StatisticsItemBase : public IStatisticsItem {
public:
    bool showInGui() const override { return _showInGui; }
    void SetShowInGui(bool value) { _showInGui = value; }
    virtual T GetValueRaw() const = 0;

private:
    bool _showInGui = true;
};

/// The invariant texts of the list: "0.00%" of a fraction and "0.0s" of seconds.
std::string FormatPercent(float fraction);
std::string FormatSeconds(float seconds);

/// One 64-bit counter with an increment, shown as plain decimal.
class StatisticsItemCount : public StatisticsItemBase<uint64_t> {
public:
    uint64_t GetValueRaw() const override { return _count; }
    std::string GetValue() const override { return std::to_string(_count); }
    void RestartValue() override { _count = 0; }

protected:
    void Increment(uint64_t amount = 1) { _count += amount; }

private:
    uint64_t _count = 0;
};

class StatisticsItemSmallEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Small enemies killed"; }
    void OnSmallEnemyKilled() { Increment(); }
};

class StatisticsItemMediumEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Medium enemies killed"; }
    void OnMediumEnemyKilled() { Increment(); }
};

class StatisticsItemAirborneEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Airborne enemies killed"; }
    void OnAirborneEnemyKilled() { Increment(); }
};

class StatisticsItemBossEnemiesKilled : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Boss enemies killed"; }
    void OnBossEnemyKilled() { Increment(); }
};

/// The sum of the four kill counts, recomputed by `Statistics::RefreshEnemiesKilled`; not shown.
class StatisticsItemEnemiesKilled : public StatisticsItemBase<uint64_t> {
public:
    std::string_view name() const override { return "Enemies killed total"; }
    bool showInGui() const override { return false; }
    uint64_t GetValueRaw() const override { return _killCount; }
    std::string GetValue() const override { return std::to_string(_killCount); }
    void RestartValue() override { _killCount = 0; }
    uint64_t _killCount = 0;
};

class StatisticsItemEnemiesKilledByKillingBomber : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Enemies killed by killing bomber"; }
    void OnEnemiesKilledByKillingBomber(uint64_t count) { Increment(count); }
};

class StatisticsItemMultiKills : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Multi kills"; }
    void OnMultiKill() { Increment(); }
};

class StatisticsItemMoves : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Moves"; }
    void OnMoved() { Increment(); }
};

class StatisticsItemCratesDestroyed : public StatisticsItemCount {
public:
    std::string_view name() const override { return "Supply crates destroyed"; }
    void OnCrateDestroyed() { Increment(); }
};

class StatisticsItemHighestMultiKill : public StatisticsItemBase<uint16_t> {
public:
    std::string_view name() const override { return "Highest multi kill"; }
    uint16_t GetValueRaw() const override { return _highestMultiKill; }
    std::string GetValue() const override { return std::to_string(_highestMultiKill); }
    /// Keeps the larger of the stored value and `size`.
    void OnMultiKill(uint16_t size) {
        if (size > _highestMultiKill) _highestMultiKill = size;
    }
    void RestartValue() override { _highestMultiKill = 0; }

private:
    uint16_t _highestMultiKill = 0;
};

/// Towers deployed, per type.
class StatisticsItemTowersBuilt : public StatisticsItemBase<uint64_t> {
public:
    std::string_view name() const override { return "Towers built"; }
    /// Cannon, Freeze, Mortar or Gauss; None throws `std::invalid_argument`, any other value
    /// `ArgumentOutOfRangeError` naming "towerType".
    void OnTowerBuilt(TowerType towerType) { ++Counter(towerType); }
    uint64_t GetTowersBuiltByTowerType(TowerType towerType) const {
        return const_cast<StatisticsItemTowersBuilt*>(this)->Counter(towerType);
    }
    uint64_t towersBuilt() const {
        return _cannonTowersBuilt + _freezeTowersBuilt + _mortarTowersBuilt + _gaussTowersBuilt;
    }
    uint64_t GetValueRaw() const override { return towersBuilt(); }
    std::string GetValue() const override { return std::to_string(towersBuilt()); }
    void RestartValue() override {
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
class StatisticsItemAccuracy : public StatisticsItemBase<float> {
public:
    static constexpr int kMaxShots = 32767;

    std::string_view name() const override { return "Accuracy"; }
    /// A player shot; returns its id. Shots beyond the buffer are not tracked (id -1).
    int16_t OnFire();
    /// One hit of shot `shotId`; negative ids (hits of no player shot) are ignored.
    void OnHit(int16_t shotId);
    void OnChannel(float deltaTime, bool hit);
    /// Seconds of beam channelled, and of those on a health.
    float totalChannelingTime() const { return _totalChannelingTime; }
    float accurateChannelingTime() const { return _accurateChannelingTime; }
    /// The player shots tracked so far.
    int shotsFired() const { return _fireBufferIndex; }
    /// (A + h) / (B + s): h the shots that hit, s the shots fired, B and A the beam time and
    /// the beam time on target rounded up to whole seconds; 0 when nothing was fired.
    float GetValueRaw() const override;
    std::string GetValue() const override { return FormatPercent(GetValueRaw()); }
    void RestartValue() override;

private:
    std::array<uint8_t, kMaxShots> _fireBuffer{};
    int16_t _fireBufferIndex = 0;
    float _totalChannelingTime = 0.0f;
    float _accurateChannelingTime = 0.0f;
};

class StatisticsItemMissionClearTime : public StatisticsItemBase<float> {
public:
    std::string_view name() const override { return "Mission clear time"; }
    float GetValueRaw() const override { return _missionPlayTime; }
    std::string GetValue() const override { return FormatSeconds(_missionPlayTime); }
    /// Freezes the mission controller's play time.
    void OnMissionEnded();
    void RestartValue() override { _missionPlayTime = 0.0f; }

private:
    float _missionPlayTime = 0.0f;
};

/// One weapon family's use (named outside the item only so that it can be the item's value).
struct FavoriteWeaponUsageInfo {
    std::string weaponName;
    GunType gunTypes = GunType::BasePrimary;
    float totalTime = 0.0f;  ///< seconds of game time
};

class WeaponSelector;

/// The weapon family the player's tower showed longest: base, rocket or laser.
class StatisticsItemFavoriteWeapon : public StatisticsItemBase<FavoriteWeaponUsageInfo> {
public:
    using WeaponUsageInfo = FavoriteWeaponUsageInfo;

    /// The three families, titled with the mission's gun titles when there are any.
    StatisticsItemFavoriteWeapon();

    std::string_view name() const override { return "Favorite weapon"; }
    /// Adds the frame time to the family of the current weapon's primary gun; a selector
    /// without a current weapon or primary gun counts nothing.
    void Update(const WeaponSelector& weaponSelector);
    /// The family with the most time; on equal times the later family wins.
    WeaponUsageInfo GetValueRaw() const override { return _weaponUsageInfo[Favorite()]; }
    std::string GetValue() const override { return _weaponUsageInfo[Favorite()].weaponName; }
    void RestartValue() override {
        for (WeaponUsageInfo& info : _weaponUsageInfo) info.totalTime = 0.0f;
    }
    const std::array<WeaponUsageInfo, 3>& weaponUsageInfo() const { return _weaponUsageInfo; }

private:
    size_t Favorite() const;

    std::array<WeaponUsageInfo, 3> _weaponUsageInfo;
};

}  // namespace game
