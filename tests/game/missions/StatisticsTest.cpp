// The fifteen mission statistics: names, shown flags and display texts as the end-of-mission
// list reads them, the accuracy formula and its limits, the favourite weapon and the argument
// errors of the typed counters.

#include <gtest/gtest.h>

#include "game/combat/Barrel.h"
#include "game/combat/TargetInfo.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/Statistics.h"
#include "game/shell/foundation/Errors.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// Feeds the mission statistics through their event calls and reads them back as name, shown flag,
// display text and raw value. Each test makes its own Statistics, so counts never carry over from
// one test to the next. The first goes through the whole list in enumerator order and then
// restarts it. The accuracy and counter tests work on the items alone, while the favourite weapon
// test needs scene objects and a running frame, because it credits display time to whatever gun
// TestGun pretends to be.
TEST(Statistics, TheFifteenItemsInOrderWithTheirNamesShownFlagsAndTexts) {
    test::TestWorld tw;
    auto s = std::make_unique<Statistics>();
    s->RestartStatistics();
    // Ten shots of which four hit (one of them three times), no beam.
    for (int i = 0; i < 10; ++i) {
        const int16_t id = s->accuracy.OnFire();
        // Shots 0, 3, 6 and 9 pass this test, so four of the ten ids are hit. The two further hits
        // below go to shot 0 again and must not raise the ratio above 4 / 10.
        if (i % 3 == 0 && i < 10) s->accuracy.OnHit(id);
        if (i == 0) s->accuracy.OnHit(id), s->accuracy.OnHit(id);
    }
    s->smallEnemiesKilled.OnSmallEnemyKilled();
    s->mediumEnemiesKilled.OnMediumEnemyKilled();
    s->mediumEnemiesKilled.OnMediumEnemyKilled();
    s->airborneEnemiesKilled.OnAirborneEnemyKilled();
    s->bossEnemiesKilled.OnBossEnemyKilled();
    // The total expected below is 5, from 1 small, 2 medium, 1 airborne and 1 boss. These four
    // stay out of it and show up only in their own row.
    s->enemiesKilledByKillingBomber.OnEnemiesKilledByKillingBomber(4);
    s->gunKills.OnGunKill(GunType::BasePrimary);
    s->gunKills.OnGunKill(GunType::LaserSecondary);
    s->towersBuilt.OnTowerBuilt(TowerType::Cannon);
    s->multiKills.OnMultiKill();
    s->highestMultiKill.OnMultiKill(3);
    // A smaller multi kill after a larger one must leave the highest at 3.
    s->highestMultiKill.OnMultiKill(2);
    s->moves.OnMoved();
    s->cratesDestroyed.OnCrateDestroyed();

    struct Row {
        const char* name;
        bool shown;
        const char* text;
    };
    const Row rows[] = {
        {"Accuracy", true, "40.00%"},
        {"Small enemies killed", true, "1"},
        {"Medium enemies killed", true, "2"},
        {"Airborne enemies killed", true, "1"},
        {"Boss enemies killed", true, "1"},
        {"Enemies killed total", false, "5"},
        {"Enemies killed by killing bomber", true, "4"},
        {"Gun kills", true, "2"},
        {"Favorite weapon", true, ""},  // no titles without the application controller
        {"Towers built", true, "1"},
        {"Multi kills", true, "1"},
        {"Highest multi kill", true, "3"},
        {"Mission clear time", true, "0.0s"},
        {"Moves", true, "1"},
        {"Supply crates destroyed", true, "1"},
    };
    const Statistics::Items items = s->GetEnumerator();
    // The loop runs over the items but indexes rows as well, so both need the same length and
    // order. A new statistic needs a row at the matching place.
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(items[i]->name(), rows[i].name);
        EXPECT_EQ(items[i]->showInGui(), rows[i].shown);
        EXPECT_EQ(items[i]->GetValue(), rows[i].text);
    }
    // The raw value is the fraction; only the display text turns it into a percentage.
    EXPECT_FLOAT_EQ(s->accuracy.GetValueRaw(), 0.4f);

    s->RestartStatistics();
    // A restart must bring every text back to its zero form: a plain count, a percentage or a
    // time. The favourite weapon is left out because its text is empty here, as in the table
    // above.
    for (IStatisticsItem* item : s->GetEnumerator())
        if (item != &s->favoriteWeapon)
            EXPECT_TRUE(item->GetValue() == "0" || item->GetValue() == "0.00%" || item->GetValue() == "0.0s")
                << item->name() << ": " << item->GetValue();
}

TEST(Statistics, AccuracyCountsShotsOnceRoundsTheBeamUpAndStopsAtItsLimits) {
    auto s = std::make_unique<Statistics>();
    StatisticsItemAccuracy& a = s->accuracy;
    EXPECT_EQ(a.GetValueRaw(), 0.0f) << "nothing fired";
    a.OnChannel(0.2f, false);
    EXPECT_EQ(a.GetValueRaw(), 0.0f) << "a 0.2 s beam without a hit counts one whole second";
    // Beam time adds up over the calls: 0.2 + 0.05 = 0.25 s, which rounds up to one second. The
    // 0.05 s that hit also counts as a whole one, so the ratio is 1 and not 0.05 / 0.25 = 0.2.
    a.OnChannel(0.05f, true);
    EXPECT_FLOAT_EQ(a.GetValueRaw(), 1.0f) << "0.25 s of which some hit: 1 / 1";
    // Clears the beam seconds, which would otherwise count along with the shots and spoil the
    // exact fractions below.
    a.RestartValue();

    // Ids 0..32766; after that no id (-1), and hits of no id or a bad one are ignored.
    for (int i = 0; i < StatisticsItemAccuracy::kMaxShots; ++i) ASSERT_EQ(a.OnFire(), i);
    // Refused shots are not counted as fired either: the divisor below is still 32767.
    EXPECT_EQ(a.OnFire(), -1);
    EXPECT_EQ(a.OnFire(), -1);
    a.OnHit(-1);
    a.OnHit(-32768);
    for (int i = 0; i < 300; ++i) a.OnHit(0);  // the per-shot count stops at 255, still a hit
    EXPECT_FLOAT_EQ(a.GetValueRaw(), 1.0f / 32767.0f);
    // The last id handed out is a valid one, so its hit makes the second of 32767.
    a.OnHit(32766);
    EXPECT_FLOAT_EQ(a.GetValueRaw(), 2.0f / 32767.0f);
}

/// A gun of a fixed type.
class TestGun : public engine::Behaviour, public IGun {
public:
    // Open to the test, so that one gun can change its weapon family between two updates.
    GunType type = GunType::BasePrimary;
    GunType gunType() const override { return type; }
    engine::GameObject* sceneObject() const override { return &gameObject(); }
    Tower* tower() override { return nullptr; }
    void SetTower(Tower*) override {}
    const std::vector<Barrel>& gunBarrels() const override { return _barrels; }
    IFireAbility* GetFireAbility() override { return nullptr; }
    engine::Vector3 GetAimPosition(const TargetInfo&) override { return engine::Vector3(0.0f); }

private:
    // Stays empty. gunBarrels() returns a reference to it, so the list has to live as long as the
    // gun does.
    std::vector<Barrel> _barrels;
};

TEST(Statistics, TheFavouriteWeaponIsTheFamilyShownLongestAndTheLaserOnATie) {
    test::TestWorld tw;
    auto s = std::make_unique<Statistics>();
    StatisticsItemFavoriteWeapon& f = s->favoriteWeapon;
    // With nothing used all times are equal at zero, and a tie goes to the later family, here the
    // laser.
    EXPECT_EQ(f.GetValueRaw().gunTypes, GunType::LaserPrimary | GunType::LaserSecondary)
        << "nothing used yet";

    f.Update(*engine::GameObject::Create("Bare")->AddComponent<WeaponSelector>());  // no slot: nothing
    engine::GameObject* tower = engine::GameObject::Create("Tower");
    auto* selector = tower->AddComponent<WeaponSelector>();
    engine::GameObject* slot = engine::GameObject::Create("Slot", &tower->transform());
    auto* weapon = slot->AddComponent<CompoundGun>();
    f.Update(*selector);  // a slot without a primary gun: nothing counted
    EXPECT_EQ(f.GetValueRaw().totalTime, 0.0f);

    engine::GameObject* gunObject = engine::GameObject::Create("Gun", &slot->transform());
    auto* gun = gunObject->AddComponent<TestGun>();
    // Only now does the slot have a primary gun; the update before this line had nothing to
    // credit.
    weapon->_primaryGun = gunObject;
    gun->type = GunType::RocketSecondary;
    // The frame gives the next update a time step above zero to add.
    tw.Frame();
    f.Update(*selector);
    EXPECT_EQ(f.GetValueRaw().gunTypes, GunType::RocketPrimary | GunType::RocketSecondary);
    EXPECT_GT(f.weaponUsageInfo()[1].totalTime, 0.0f);
    // No frame runs between the two updates, so the base family gets exactly the same time as the
    // rockets. That makes a true tie, which the equality check at the end confirms.
    gun->type = GunType::BaseSecondary;
    f.Update(*selector);
    EXPECT_EQ(f.GetValueRaw().gunTypes, GunType::RocketPrimary | GunType::RocketSecondary)
        << "equal times: the later family wins (rocket after base)";
    EXPECT_EQ(f.weaponUsageInfo()[0].totalTime, f.weaponUsageInfo()[1].totalTime);
}

TEST(Statistics, TypedCountersRefuseValuesOutsideTheirSingleFlags) {
    auto s = std::make_unique<Statistics>();
    // Two flags joined name no single gun type, so the kill cannot be put down to one.
    EXPECT_THROW(s->gunKills.OnGunKill(GunType::BasePrimary | GunType::BaseSecondary),
                 ArgumentOutOfRangeError);
    EXPECT_THROW((void)s->gunKills.GetGunKillsByGunType(static_cast<GunType>(0)), ArgumentOutOfRangeError);
    // None is refused with a different error type than a value outside the enum, such as the 3 on
    // the next line, which has two bits set.
    EXPECT_THROW(s->towersBuilt.OnTowerBuilt(TowerType::None), std::invalid_argument);
    EXPECT_THROW(s->towersBuilt.OnTowerBuilt(static_cast<TowerType>(3)), ArgumentOutOfRangeError);
    // The refused calls must throw before they count anything, so both totals are still zero.
    EXPECT_EQ(s->gunKills.gunKillsTotal(), 0u);
    EXPECT_EQ(s->towersBuilt.towersBuilt(), 0u);
}

}  // namespace
