/*
 * Tests how a Health applies heals, damage and kills, what it reports to listeners, and when a gun
 * kill reaches the mission's statistics. The fixture builds a world, a mission and a unit of 10
 * health, then runs one frame so that the statistics exist. Tables of cases drive fresh units
 * through clamping and shield deflection, while the validation hook is tested on the fixture's own
 * unit and on a shielded one. Damage passes the shield first, then the hook, and then changes the
 * health and raises the event. The last test reparents a module and checks that its main health
 * and shield follow the hierarchy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/combat/Health.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"
#include "tests/game/combat/CombatFixtures.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Takes a positive amount for healing and damage alike; the Health method called decides the sign
// that listeners and the hook see. The middle member, left null, is not used by these tests.
HealthOffsetInfo Damage(float value, std::optional<GunType> gun = std::nullopt) {
    return {gun, nullptr, value};
}

/// A health created with a maximum, as content sets it before the object goes live.
Health* MakeHealth(GameObject* object, float maxHealth) {
    // The object is switched off while the component is added, so the maximum is in place before
    // the health goes live. The earlier active state is restored afterwards, so an inactive object
    // stays inactive.
    const bool active = object->activeSelf();
    object->SetActive(false);
    Health* h = object->AddComponent<Health>();
    h->maxHealth = maxHealth;
    object->SetActive(active);
    return h;
}

/// A health of 10 in a mission that keeps statistics, with a listener on its change event.
struct HealthFixture : ::testing::Test {
    // Members are built in declaration order, so the world exists before the mission is made and
    // is destroyed after the members below it.
    test::TestWorld tw;
    MissionController* mission = test::MakeMission();
    Health* health = nullptr;
    std::vector<float> events;

    HealthFixture() {
        health = MakeHealth(GameObject::Create("Unit"), 10.0f);
        health->onCurrentHealthChanged().AddListener(
            [this](HealthOffsetInfo info) { events.push_back(info.value); });
        tw.Frame();  // the mission starts: statistics exist
    }
    // Dereferences the statistics without a check, so it may be called only after the mission's
    // first frame and while the mission still exists.
    uint64_t GunKills() const { return mission->statistics()->gunKills.gunKillsTotal(); }
};

TEST_F(HealthFixture, OffsetsClampKillOnceAndCountGunKillsOnTheKillingChange) {
    struct Row {
        const char* name;
        float start;  ///< health before the call; 0 means killed first
        std::function<void(Health&)> call;
        float health;
        // Signed amounts the listener should receive. Damage is reported unclamped: 25 damage to
        // 10 health gives -25, and Kill at 0.4 gives -1.4, the health left plus 1.
        std::vector<float> events;
        uint64_t gunKills;
    };
    const Row rows[] = {
        {"heal at full health", 10, [](Health& h) { h.Increase(Damage(5)); }, 10, {}, 0},
        {"heal below full", 4, [](Health& h) { h.Increase(Damage(3)); }, 7, {3}, 0},
        {"heal when dead", 0, [](Health& h) { h.Increase(Damage(5)); }, 0, {}, 0},
        {"damage beyond the health", 10, [](Health& h) { h.Decrease(Damage(25)); }, 0, {-25}, 0},
        {"kill at 0.4", 0.4f, [](Health& h) { h.Kill(); }, 0, {-1.4f}, 0},
        {"gun kill", 3, [](Health& h) { h.Decrease(Damage(5, GunType::RocketPrimary)); }, 0, {-5}, 1},
        {"gun damage that does not kill",
         6,
         [](Health& h) { h.Decrease(Damage(5, GunType::BasePrimary)); },
         1,
         {-5},
         0},
        {"kill without a gun", 3, [](Health& h) { h.DecreaseDirectly(Damage(5)); }, 0, {-5}, 0},
        {"gun damage when dead", 0, [](Health& h) { h.Decrease(Damage(5, GunType::BasePrimary)); }, 0, {}, 0},
        {"gun kill, then more gun damage",
         3,
         [](Health& h) {
             // The first hit takes 3 health to 0 and counts the kill. The second finds the unit
             // dead, so it raises no event and adds no second kill.
             h.Decrease(Damage(5, GunType::LaserPrimary));
             h.Decrease(Damage(5, GunType::LaserPrimary));
         },
         0,
         {-5},
         1},
        {"negative damage", 5, [](Health& h) { h.Decrease(Damage(-5)); }, 5, {}, 0},
        {"negative direct damage", 5, [](Health& h) { h.DecreaseDirectly(Damage(-5)); }, 5, {}, 0},
        {"negative heal is damage", 5, [](Health& h) { h.Increase(Damage(-2)); }, 3, {-2}, 0},
        {"NaN everywhere",
         5,
         [](Health& h) {
             // Non-finite amounts, infinity as well as NaN, must be dropped before any arithmetic:
             // a NaN stored as health would make every later comparison false.
             h.Increase(Damage(NaN));
             h.Decrease(Damage(NaN, GunType::BasePrimary));
             h.DecreaseDirectly(Damage(NaN));
             h.Increase(Damage(std::numeric_limits<float>::infinity()));
             h.Decrease(Damage(std::numeric_limits<float>::infinity()));
         },
         5,
         {},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Health* h = MakeHealth(GameObject::Create(row.name), 10.0f);
        // Brings the new unit from 10 to the starting health without naming a gun, so the setup
        // adds no gun kill. A start of 4 takes 6 direct damage; a start of 10 takes 0 and changes
        // nothing.
        if (row.start <= 0.0f)
            h->Kill();
        else
            h->DecreaseDirectly(Damage(10.0f - row.start));
        // The rows share one mission, so its total carries over from row to row and only the
        // difference belongs to this call.
        const uint64_t killsBefore = GunKills();
        std::vector<float> seen;
        // Subscribed after the setup damage, so that change is not recorded.
        h->onCurrentHealthChanged().AddListener([&](HealthOffsetInfo info) { seen.push_back(info.value); });
        row.call(*h);
        EXPECT_FLOAT_EQ(h->currentHealth(), row.health);
        EXPECT_EQ(h->isAlive(), row.health > 0.0f);
        // Must be an assertion that stops the test, because the loop below indexes both vectors by
        // the same position.
        ASSERT_EQ(seen.size(), row.events.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], row.events[i]);
        EXPECT_EQ(GunKills() - killsBefore, row.gunKills);
    }
    // Totals over all rows: one rocket kill and one laser kill. The BasePrimary shots either left
    // 1 health, hit a dead unit or carried NaN, so none counts.
    EXPECT_EQ(mission->statistics()->gunKills.GetGunKillsByGunType(GunType::RocketPrimary), 1u);
    EXPECT_EQ(mission->statistics()->gunKills.GetGunKillsByGunType(GunType::LaserPrimary), 1u);
    EXPECT_EQ(mission->statistics()->gunKills.GetGunKillsByGunType(GunType::BasePrimary), 0u);
}

TEST_F(HealthFixture, AGunKillWithoutAMissionOrItsStatisticsCountsNothingAndStillKills) {
    // From here the fixture's mission pointer refers to a destroyed object, so GunKills() must not
    // be used in this test.
    engine::DestroyImmediate(&mission->gameObject());
    ASSERT_FALSE(MissionController::instance);
    health->Decrease(Damage(50, GunType::BasePrimary));
    EXPECT_FALSE(health->isAlive());

    // A controller that has not started yet has no statistics.
    test::MakeMission();
    // No frame has run since this controller was made, so the instance is set while its statistics
    // are still null.
    ASSERT_EQ(MissionController::instance->statistics(), nullptr);
    Health* other = GameObject::Create("Other")->AddComponent<Health>();
    // This health keeps its default maximum of 100, so 500 is certain to kill.
    other->Decrease(Damage(500, GunType::BasePrimary));
    EXPECT_FALSE(other->isAlive());
}

TEST_F(HealthFixture, ShieldDeflectionIsClampedAndOnlyDecreaseReadsIt) {
    struct Row {
        const char* name;
        std::optional<float> deflection;  ///< none: the target never received a shield
        float afterDecrease;
        float afterDirect;
    };
    const Row rows[] = {
        {"no shield aggregator", std::nullopt, 0, 0},
        {"deflection 0.5", 0.5f, 5, 0},
        {"deflection 1", 1.0f, 10, 0},
        {"deflection 1.5", 1.5f, 10, 0},
        {"deflection -0.5", -0.5f, 0, 0},
    };
    auto shield = test::MakeEffect<StatusEffectEnergyShield>("Shield");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* unit = GameObject::Create(row.name);
        unit->AddComponent<test::TestTarget>();
        Health* h = MakeHealth(unit, 10.0f);
        auto* target = unit->GetComponent<test::TestTarget>();
        if (row.deflection) {
            ASSERT_NE(target->registry.Add(*shield, nullptr, false, StatusEffectInstanceAddMode::SingleKeep),
                      nullptr);
            // The aggregator is fetched after Add and Update; the row's deflection then overwrites
            // the value it holds.
            target->registry.Update();
            target->registry
                .GetStatusEffectAggregator<StatusEffectAggregatorEnergyShield>(StatusEffectType::EnergyShield)
                ->aggregatedDamageDeflection = *row.deflection;
        } else {
            EXPECT_EQ(target->registry.GetStatusEffectAggregator(StatusEffectType::EnergyShield), nullptr);
        }
        int changes = 0;
        h->onCurrentHealthChanged().AddListener([&](HealthOffsetInfo) { ++changes; });
        h->Decrease(Damage(10));
        EXPECT_FLOAT_EQ(h->currentHealth(), row.afterDecrease);
        // With a deflection of 1 or 1.5 the damage shrinks to 0. Without the upper clamp, 1.5
        // would turn 10 damage into -5.
        EXPECT_EQ(changes, row.afterDecrease == 10 ? 0 : 1) << "a change that removes nothing raises nothing";
        // Heals a survivor back to the maximum of 10, then deals 10 direct damage. Ending at 0
        // shows that the shield is bypassed; a unit already dead stays at 0 through both calls.
        h->Increase(Damage(10));
        h->DecreaseDirectly(Damage(10));
        EXPECT_FLOAT_EQ(h->currentHealth(), row.afterDirect);
    }
}

TEST_F(HealthFixture, TheHookVetoesEveryChangeUntilAForcedKillRemovesIt) {
    std::vector<float> asked;
    health->SetValidateOffsetFunc([&](Health&, const HealthOffsetInfo& info) {
        asked.push_back(info.value);
        return false;
    });
    health->Decrease(Damage(4));
    health->Kill();
    health->Increase(Damage(1));
    EXPECT_FLOAT_EQ(health->currentHealth(), 10.0f);
    EXPECT_TRUE(events.empty());
    // The hook is asked before the limits apply: Kill asks for -11, the 10 health plus 1, and the
    // heal asks for 1 although the health is full.
    EXPECT_EQ(asked, (std::vector<float>{-4, -11, 1}));

    health->KillForced();
    EXPECT_FALSE(health->isAlive());
    EXPECT_EQ(events, (std::vector<float>{-11}));
    EXPECT_EQ(asked.size(), 3u) << "the forced kill does not ask";
    // The hook is gone: a new one installs without an error, and is asked even when dead.
    health->SetValidateOffsetFunc([&](Health&, const HealthOffsetInfo& info) {
        asked.push_back(info.value);
        return true;
    });
    // The hook agrees this time, yet the health stays at 0: its consent does not let a heal revive
    // a dead unit.
    health->Increase(Damage(2));
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_FLOAT_EQ(health->currentHealth(), 0.0f);
}

TEST_F(HealthFixture, ASecondHookIsRefusedAndNoneThenANewOneWorks) {
    int first = 0, second = 0;
    // The comma expression counts the call and then returns true, so this hook allows the change.
    health->SetValidateOffsetFunc([&](Health&, const HealthOffsetInfo&) { return ++first, true; });
    try {
        health->SetValidateOffsetFunc([&](Health&, const HealthOffsetInfo&) { return ++second, true; });
        FAIL() << "a second hook was accepted";
    } catch (const InvalidOperationError& e) {
        // The refusal is an exception with this exact text, so rewording the message breaks the
        // test.
        EXPECT_STREQ(e.what(), "The 'validateOffsetFunc' is already set.");
    }
    health->Decrease(Damage(1));
    EXPECT_EQ(first, 1) << "the first hook stays";
    EXPECT_EQ(second, 0);

    // Passing null clears the hook, which makes room for another; clearing again with none set
    // must not throw.
    health->SetValidateOffsetFunc(nullptr);
    health->SetValidateOffsetFunc(nullptr);  // none always succeeds
    health->SetValidateOffsetFunc([&](Health&, const HealthOffsetInfo&) { return ++second, false; });
    health->Decrease(Damage(1));
    EXPECT_EQ(second, 1);
    // The first damage of 1 was allowed and left 9; the second was vetoed by the new hook, so 9
    // remains.
    EXPECT_FLOAT_EQ(health->currentHealth(), 9.0f);
}

TEST_F(HealthFixture, TheHookSeesTheSignedValueAfterTheShield) {
    GameObject* unit = GameObject::Create("Shielded");
    auto* target = unit->AddComponent<test::TestTarget>();
    Health* h = unit->AddComponent<Health>();
    auto shield = test::MakeEffect<StatusEffectEnergyShield>("Shield");  // deflection 0.5 by default
    target->registry.Add(*shield, nullptr, false, StatusEffectInstanceAddMode::SingleKeep);
    target->registry.Update();
    float seen = 0.0f;
    h->SetValidateOffsetFunc([&](Health&, const HealthOffsetInfo& info) { return seen = info.value, true; });
    h->Decrease(Damage(10));
    // Half of the 10 damage is deflected before the hook is asked, so it sees -5 and the default
    // 100 health drops to 95.
    EXPECT_FLOAT_EQ(seen, -5.0f);
    EXPECT_FLOAT_EQ(h->currentHealth(), 95.0f);
}

TEST_F(HealthFixture, AHealthMovedUnderAnotherObjectFindsItsNewMainHealthAndShield) {
    // A boss with its own health and shield, and a module that starts on its own.
    GameObject* boss = GameObject::Create("Boss");
    auto* bossTarget = boss->AddComponent<test::TestTarget>();
    Health* bossHealth = boss->AddComponent<Health>();
    GameObject* module = GameObject::Create("Module");
    Health* moduleHealth = module->AddComponent<Health>();
    EXPECT_TRUE(moduleHealth->isMainHealthComponent());
    EXPECT_TRUE(bossHealth->isMainHealthComponent());

    auto shield = test::MakeEffect<StatusEffectEnergyShield>("Shield");
    bossTarget->registry.Add(*shield, nullptr, false, StatusEffectInstanceAddMode::SingleKeep);
    bossTarget->registry.Update();
    moduleHealth->Decrease(Damage(10));
    EXPECT_FLOAT_EQ(moduleHealth->currentHealth(), 90.0f) << "not shielded yet";

    // Moved under an inactive part of the boss: found all the same.
    GameObject* hull = GameObject::Create("Hull", &boss->transform());
    // The inactive parent matters: a search for the main health that skips inactive objects would
    // miss the boss from here.
    hull->SetActive(false);
    module->transform().SetParent(&hull->transform());
    EXPECT_EQ(moduleHealth->mainHealthComponent(), bossHealth);
    EXPECT_FALSE(moduleHealth->isMainHealthComponent());
    moduleHealth->Decrease(Damage(10));
    // The module has no target of its own, so the boss's shield applies: half of 10 is deflected
    // and 90 becomes 85.
    EXPECT_FLOAT_EQ(moduleHealth->currentHealth(), 85.0f);

    module->transform().SetParent(nullptr);
    EXPECT_TRUE(moduleHealth->isMainHealthComponent());
    // Detached again, the module must not keep the boss's health or shield from before: the full
    // 10 lands and 85 becomes 75.
    moduleHealth->Decrease(Damage(10));
    EXPECT_FLOAT_EQ(moduleHealth->currentHealth(), 75.0f);
}

}  // namespace
