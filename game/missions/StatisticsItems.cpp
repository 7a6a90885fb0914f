/*
 * Implements the mission statistics that need more than a plain counter, together with the percent
 * and seconds texts they are shown in. Accuracy works in two steps: `OnFire` hands out a shot id
 * and `OnHit` later marks that id, so the result counts shots that hit and not single hits.
 * Favorite weapon gathers frame time per gun family and picks the largest sum when asked.
 */
#include "game/missions/StatisticsItems.h"

#include <cmath>
#include <cstdio>

#include "engine/time/Time.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/MissionController.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

std::string FormatPercent(float fraction) {
    char text[32];
    // A fraction of 0.256 becomes "25.60%"; text longer than the buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(fraction) * 100.0);
    return text;
}

std::string FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(seconds));
    return text;
}

namespace {
std::string GunTitle(GunType gunType) {
    // Titles are read once, when the statistic is constructed; without a controller or its unlock
    // details they stay empty.
    const GameController* application = GameController::instance.get();
    const MissionUnlocksDetails* details = application ? application->missionUnlocksDetails() : nullptr;
    return details ? details->GetGunTypeTitle(gunType) : std::string();
}
}  // namespace

StatisticsItemFavoriteWeapon::StatisticsItemFavoriteWeapon()
    : _weaponUsageInfo{
          {{GunTitle(GunType::BasePrimary), GunType::BasePrimary | GunType::BaseSecondary, 0.0f},
           {GunTitle(GunType::RocketPrimary), GunType::RocketPrimary | GunType::RocketSecondary, 0.0f},
           {GunTitle(GunType::LaserPrimary), GunType::LaserPrimary | GunType::LaserSecondary, 0.0f}}} {}

void StatisticsItemFavoriteWeapon::Update(const WeaponSelector& weaponSelector) {
    const CompoundGun* weapon = weaponSelector.currentWeapon();
    const IGun* gun = weapon ? weapon->primaryGun() : nullptr;
    if (!gun) return;
    const GunType type = gun->gunType();
    // Each entry holds the flags of both guns of a family, so a bit test matches either one;
    // returning at the first match credits the frame to one family.
    for (WeaponUsageInfo& info : _weaponUsageInfo)
        if (static_cast<int>(info.gunTypes & type) != 0) {
            info.totalTime += engine::Time::deltaTime();
            return;
        }
}

size_t StatisticsItemFavoriteWeapon::Favorite() const {
    size_t best = 0;
    // Times of 5, 5 and 2 choose index 1, and three zeros choose index 2, because `>=` moves on to
    // the later entry.
    for (size_t i = 1; i < _weaponUsageInfo.size(); ++i)
        if (_weaponUsageInfo[i].totalTime >= _weaponUsageInfo[best].totalTime) best = i;
    return best;
}

uint64_t& StatisticsItemTowersBuilt::Counter(TowerType towerType) {
    switch (towerType) {
        case TowerType::Cannon:
            return _cannonTowersBuilt;
        case TowerType::Freeze:
            return _freezeTowersBuilt;
        case TowerType::Mortar:
            return _mortarTowersBuilt;
        case TowerType::Gauss:
            return _gaussTowersBuilt;
        case TowerType::None:
            throw std::invalid_argument("TowerType equals None. (Parameter 'towerType')");
    }
    throw ArgumentOutOfRangeError("towerType", static_cast<long long>(towerType));
}

int16_t StatisticsItemAccuracy::OnFire() {
    // Ids run from 0 to 32766. The index then rests at 32767, the largest int16_t, so testing
    // before the increment keeps it from overflowing.
    if (_fireBufferIndex >= kMaxShots || _fireBufferIndex < 0) return -1;
    return _fireBufferIndex++;
}

void StatisticsItemAccuracy::OnHit(int16_t shotId) {
    if (shotId < 0 || shotId >= kMaxShots) return;
    uint8_t& hits = _fireBuffer[static_cast<size_t>(shotId)];
    // The count stops at 255, since wrapping round to 0 would turn a shot that hit into a miss.
    if (hits < 255) ++hits;
}

void StatisticsItemAccuracy::OnChannel(float deltaTime, bool hit) {
    _totalChannelingTime += deltaTime;
    if (hit) _accurateChannelingTime += deltaTime;
}

float StatisticsItemAccuracy::GetValueRaw() const {
    int h = 0;
    for (int i = 0; i < _fireBufferIndex; ++i)
        if (_fireBuffer[static_cast<size_t>(i)] != 0) ++h;
    // With 8 shots of which 6 hit, and 2.3 s of beam with 1.2 s on target, the result is (2 + 6) /
    // (3 + 8), about 0.73.
    const double b = std::ceil(_totalChannelingTime);
    const double a = std::ceil(_accurateChannelingTime);
    const double denominator = b + _fireBufferIndex;
    if (denominator <= 0.0) return 0.0f;
    return static_cast<float>((a + h) / denominator);
}

void StatisticsItemAccuracy::RestartValue() {
    // Ids start again at 0, so marks left from the last run would count as hits for new shots.
    _fireBuffer.fill(0);
    _fireBufferIndex = 0;
    _totalChannelingTime = 0.0f;
    _accurateChannelingTime = 0.0f;
}

void StatisticsItemMissionClearTime::OnMissionEnded() {
    if (const MissionController* controller = MissionController::instance.get())
        _missionPlayTime = controller->missionPlayTime();
}

}  // namespace game
