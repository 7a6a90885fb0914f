/*
 * Checks the lookup from gun and tower types to their display texts, first for the single values
 * and then for values outside the tables. Both tests fill the object through the same helper, so
 * neither depends on shipped content or a running game.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shell/foundation/Errors.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

using namespace game;

namespace {

// Gives each field a different text, so a lookup that returns the neighbouring field is caught.
void Fill(MissionUnlocksDetails& d) {
    d._basePrimaryTitle = "bp";
    d._baseSecondaryTitle = "bs";
    d._rocketPrimaryTitle = "rp";
    d._rocketSecondaryTitle = "rs";
    d._laserPrimaryTitle = "lp";
    d._laserSecondaryTitle = "ls";
    d._cannonTowerTitle = "ct";
    d._cannonTowerDescription = "cd";
    d._freezeTowerTitle = "ft";
    d._freezeTowerDescription = "fd";
    d._mortarTowerTitle = "mt";
    d._mortarTowerDescription = "md";
    d._gaussTowerTitle = "gt";
    d._gaussTowerDescription = "gd";
}

TEST(MissionUnlocksDetails, TheTitleTables) {
    MissionUnlocksDetails d;
    Fill(d);
    const std::pair<GunType, const char*> guns[] = {
        {GunType::BasePrimary, "bp"},     {GunType::BaseSecondary, "bs"},  {GunType::RocketPrimary, "rp"},
        {GunType::RocketSecondary, "rs"}, {GunType::LaserPrimary, "lp"},   {GunType::LaserSecondary, "ls"}};
    for (auto [gun, title] : guns) EXPECT_EQ(d.GetGunTypeTitle(gun), title);
    // None is a valid tower with empty texts, whereas the gun value 0 in the next test is out of
    // range.
    const std::tuple<TowerType, const char*, const char*> towers[] = {{TowerType::None, "", ""},
                                                                      {TowerType::Cannon, "ct", "cd"},
                                                                      {TowerType::Freeze, "ft", "fd"},
                                                                      {TowerType::Mortar, "mt", "md"},
                                                                      {TowerType::Gauss, "gt", "gd"}};
    for (auto [tower, title, description] : towers) {
        EXPECT_EQ(d.GetTowerTypeTitle(tower), title);
        EXPECT_EQ(d.GetTowerTypeDescription(tower), description);
    }
}

TEST(MissionUnlocksDetails, CombinationsAndUnknownValuesAreOutOfRange) {
    MissionUnlocksDetails d;
    Fill(d);
    // 3 has two bits set and so stands for a combination, which has no single title; 0 and 64
    // match no entry.
    for (int gun : {0, 3, 64}) {
        try {
            d.GetGunTypeTitle(static_cast<GunType>(gun));
            // Reached when the call returns instead of throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << gun;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName, "gunType");
        }
    }
    // The title lookup is checked for the error type alone; the description lookup also for the
    // parameter name, which needs the caught object.
    for (int tower : {3, 16}) {
        EXPECT_THROW(d.GetTowerTypeTitle(static_cast<TowerType>(tower)), ArgumentOutOfRangeError);
        try {
            d.GetTowerTypeDescription(static_cast<TowerType>(tower));
            ADD_FAILURE() << tower;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName, "towerType");
        }
    }
}

}  // namespace
