/*
 * Tests how abilities and their group share cooldowns and turn activation into shots, channelling
 * or toggles. The fixture builds a tower carrying the group and guns below it, and recording
 * subclasses note the frame in which the base classes call them. Tests activate an ability,
 * advance the clock in quarter-second frames and compare the recorded frames with the expected
 * ones. A cooldown still counts as running at the exact moment it ends, so one of d seconds holds
 * an ability back for 4d + 1 frames: 0.5 s gives 3, 1 s gives 5. Configurations have to be in
 * place before an object goes live, so objects are built inactive and then switched on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/combat/AbilityBase.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/Cooldown.h"
#include "game/combat/FireLaserAbilityConfig.h"
#include "game/combat/FireProjectileAbilityConfig.h"
#include "game/shell/foundation/Errors.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using Mode = AbilityBase<>::AbilityMode;

namespace {

// Frames of a quarter second: cooldown ends fall exactly on frames.
constexpr double kQuarter = 0.25;

/// Records the frame and mode of every invocation.
class TestInstant : public InstantAbilityBase<FireProjectileAbilityConfig> {
public:
    bool alternate = false;
    // The mode is read inside the call, so it is the mode being fired, before the ability moves on
    // to the mode of its next shot.
    std::vector<std::pair<int64_t, Mode>> invocations;
    bool HasAlternateAbility() const override { return alternate; }
    void Invoke() override { invocations.emplace_back(engine::Time::frameCount(), abilityMode()); }
    using AbilityBase<>::SetAbilityModeUnchecked;
};

/// Records the frames it channels in.
class TestChannel : public ChanneledAbilityBase<FireLaserAbilityConfig> {
public:
    std::vector<int64_t> channelled;
    void Channel() override { channelled.push_back(engine::Time::frameCount()); }
};

// Counts toggles instead of frames, because a passive ability acts inside Activate itself and
// needs no frame to pass.
class TestPassive : public PassiveAbilityBase<FireProjectileAbilityConfig> {
public:
    int toggles = 0;
    void Toggle() override { ++toggles; }
};

struct Abilities : ::testing::Test {
    test::TestWorld tw;
    // Owns the configurations for the whole test body, since groups and abilities are only given
    // the pointer from get(). Growing the vector moves the owners, not the configurations, so
    // those pointers stay valid.
    std::vector<std::unique_ptr<engine::Asset>> assets;
    GameObject* tower = nullptr;
    AbilityGroup* group = nullptr;

    void Frame() { tw.Frame(kQuarter); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int64_t FrameCount() const { return engine::Time::frameCount(); }

    /// A group with that global cooldown on a tower.
    void MakeGroup(float globalCooldown) {
        auto config = std::make_unique<AbilityGroupConfig>();
        config->_globalCooldown = globalCooldown;
        tower = GameObject::Create("Tower");
        // Switched off before the group is added: a component added to an active object starts at
        // once, and would find no configuration.
        tower->SetActive(false);
        group = tower->AddComponent<AbilityGroup>();
        // The pointer has to be taken before the move below, which leaves `config` empty.
        group->_config = config.get();
        assets.push_back(std::move(config));
        tower->SetActive(true);
    }
    /// An ability on a gun object below `parent` (null: a gun without a group), made live once
    /// its configuration is set, as content does.
    template <typename T, typename TConfig>
    T* MakeAbility(float cooldown, float alternateCooldown = 0.0f, GameObject* parent = nullptr) {
        // TConfig is not derived from T, so the caller must name the configuration type that T's
        // base class expects.
        auto config = std::make_unique<TConfig>();
        config->cooldown = cooldown;
        config->alternateCooldown = alternateCooldown;
        GameObject* gun = GameObject::Create("Gun", parent ? &parent->transform() : nullptr);
        gun->SetActive(false);
        T* ability = gun->AddComponent<T>();
        ability->_config = config.get();
        assets.push_back(std::move(config));
        gun->SetActive(true);
        return ability;
    }
    TestInstant* Instant(float cooldown, float alternateCooldown = 0.0f, bool alternate = false) {
        // Uses the tower of the latest MakeGroup call, so that call comes first; with `tower`
        // still null the gun would have no group.
        auto* a = MakeAbility<TestInstant, FireProjectileAbilityConfig>(cooldown, alternateCooldown, tower);
        // Set after the gun has gone live, but before any frame runs or any cooldown is restarted.
        a->alternate = alternate;
        return a;
    }
};

TEST_F(Abilities, CooldownBoundariesInGameTime) {
    Frame();  // game time above 0
    struct Check {
        int framesAfter;  ///< frames after the restart frame
        bool running;
        float t;
    };
    struct Row {
        const char* name;
        // In seconds; one second is four frames, so the last running check is at frame 4 and the
        // first idle one at frame 5.
        float duration;
        int pausedFramesAfterRestart;
        std::vector<Check> checks;
    };
    const Row rows[] = {
        {"one second", 1.0f, 0, {{0, true, 0.0f}, {2, true, 0.5f}, {4, true, 1.0f}, {5, false, 1.0f}}},
        {"zero: only the restart frame", 0.0f, 0, {{0, true, 0.0f}, {1, false, 0.0f}}},
        {"paused frames do not count",
         1.0f,
         8,
         {{0, true, 0.0f}, {8, true, 0.0f}, {12, true, 1.0f}, {13, false, 1.0f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Cooldown cooldown(row.duration);
        EXPECT_FALSE(cooldown.isRunning()) << "idle before the first restart";
        cooldown.Restart();
        const float start = engine::Time::time();
        EXPECT_FLOAT_EQ(cooldown.startTime(), start);
        EXPECT_FLOAT_EQ(cooldown.endTime(), start + row.duration);
        int frame = 0;
        // The frame counter carries over from check to check, so each row must list its checks in
        // ascending order of framesAfter.
        for (const Check& c : row.checks) {
            for (; frame < c.framesAfter; ++frame) {
                // A time scale of 0 lets frames pass while game time stands still. In the paused
                // row 8 frames add nothing, the next 4 bring the full second at frame 12, and
                // frame 13 is past the end.
                engine::Time::SetTimeScale(frame < row.pausedFramesAfterRestart ? 0.0f : 1.0f);
                Frame();
            }
            SCOPED_TRACE(c.framesAfter);
            EXPECT_EQ(cooldown.isRunning(), c.running);
            // Read before Update, so it also covers a cooldown that is over but not yet idled: at
            // frame 5 of the first row 1.25 s have passed and t stays at 1. With a zero duration t
            // is 0, not the result of a division by zero.
            EXPECT_FLOAT_EQ(cooldown.t(), c.t);
            cooldown.Update();
            // A negative start time marks an idle cooldown.
            EXPECT_EQ(cooldown.startTime() < 0.0f, !c.running) << "Update idles it only past its end";
        }
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(Abilities, TheCurrentCooldownIsTheOneThatEndsLaterATieGoesToTheOwn) {
    struct Row {
        const char* name;
        float global, own;
        bool alternateMode;
        enum { Global, Own, Alternate } current;
        // Four frames per second of the longest cooldown involved, plus one: 2 s gives 9, 1 s
        // gives 5, and the 3 s alternate cooldown gives 13.
        int readyAfterFrames;
    };
    const Row rows[] = {
        {"global later", 2.0f, 0.5f, false, Row::Global, 9},
        {"own later", 0.5f, 2.0f, false, Row::Own, 9},
        {"tie", 1.0f, 1.0f, false, Row::Own, 5},
        {"alternate mode", 2.0f, 0.5f, true, Row::Alternate, 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeGroup(row.global);
        TestInstant* ability = Instant(row.own, 3.0f, row.alternateMode);
        Frame();
        // The argument is the mode to go on with: it becomes the active mode, and its cooldown is
        // the one weighed against the global one.
        ability->RestartCooldown(row.alternateMode ? Mode::Alternate : Mode::Main);  // as a shot does
        Cooldown* expected = row.current == Row::Global ? &group->globalCooldown()
                             : row.current == Row::Own  ? &ability->cooldown()
                                                        : &ability->alternateCooldown();
        // Compares addresses, because in the tie row the global and own cooldowns hold equal
        // values and only identity tells them apart.
        EXPECT_EQ(&ability->currentCooldown(), expected);
        EXPECT_EQ(ability->alternateModeActive(), row.alternateMode);
        int frames = 0;
        // The limit of 100 turns an ability that never gets ready into a failed comparison instead
        // of an endless loop.
        while (!ability->isReady() && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, row.readyAfterFrames) << "ready the frame after the current one ends";
    }

    TestInstant* ability = Instant(1.0f);
    // A value outside the enumeration gets past the checked path only through the setter that
    // TestInstant makes public.
    ability->SetAbilityModeUnchecked(static_cast<Mode>(5));
    try {
        ability->currentCooldown();
        FAIL() << "no error for an unknown mode";
    } catch (const IndexOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Unknown ability mode.");
    }
}

TEST_F(Abilities, AHeldInstantAbilityFiresAtItsCooldownRate) {
    MakeGroup(0.0f);
    TestInstant* ability = Instant(0.5f);
    const int64_t start = FrameCount();
    ability->Activate(ControllerType::Player);
    Frames(10);
    std::vector<int64_t> frames;
    // Made relative to the start, as the absolute frame count depends on what ran before. Two
    // frames of cooldown plus one give a shot every third frame.
    for (auto& [frame, mode] : ability->invocations) frames.push_back(frame - start);
    // Ready again in the first frame past the end of each 0.5 s cooldown.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 4, 7, 10}));
    EXPECT_EQ(ability->controllerType(), ControllerType::Player);

    ability->Deactivate();
    Frames(6);
    EXPECT_EQ(ability->invocations.size(), 4u) << "released: no more shots";
}

TEST_F(Abilities, WithAnAlternateModeHeldFireGoesMainAlternateMain) {
    MakeGroup(0.0f);
    TestInstant* ability = Instant(0.5f, 1.0f, true);
    const int64_t start = FrameCount();
    ability->Activate(ControllerType::AI);
    Frames(9);
    // The gap after a shot is set by the cooldown of the mode that comes next: 1 s of alternate
    // cooldown puts the second shot 5 frames after the first, and 0.5 s of main cooldown puts the
    // third 3 frames after that.
    const std::vector<std::pair<int64_t, Mode>> expected{
        {start + 1, Mode::Main}, {start + 6, Mode::Alternate}, {start + 9, Mode::Main}};
    EXPECT_EQ(ability->invocations, expected);
    EXPECT_TRUE(ability->alternateModeActive());

    // Zeroed in Alternate: still Alternate, and ready at once.
    ability->ZeroOutCooldowns();
    EXPECT_TRUE(ability->alternateModeActive());
    EXPECT_TRUE(ability->isReady());
    Frame();
    EXPECT_EQ(ability->invocations.back(), std::make_pair(start + 10, Mode::Alternate));
}

TEST_F(Abilities, ActivationKeepsTheFirstControllerUntilDeactivated) {
    MakeGroup(0.0f);
    TestInstant* ability = Instant(10.0f);
    ability->Activate(ControllerType::AI);
    // A second activation while active is not an error, but it does not hand the ability over to
    // the other controller.
    ability->Activate(ControllerType::Player);
    EXPECT_TRUE(ability->isActive());
    EXPECT_EQ(ability->controllerType(), ControllerType::AI);
    ability->Deactivate();
    // A repeated release must be harmless and leave the ability ready to be activated by someone
    // else.
    ability->Deactivate();
    EXPECT_FALSE(ability->isActive());
    ability->Activate(ControllerType::Player);
    EXPECT_EQ(ability->controllerType(), ControllerType::Player);
}

TEST_F(Abilities, AHeldChannelWaitsForASiblingsGlobalCooldownAndStopsTheFrameAfterRelease) {
    MakeGroup(1.0f);
    TestInstant* cannon = Instant(0.25f);
    auto* laser = MakeAbility<TestChannel, FireLaserAbilityConfig>(0.0f, 0.0f, tower);
    const int64_t start = FrameCount();
    cannon->Activate(ControllerType::Player);
    // The shot falls on start + 1, so the global cooldown ends on start + 5 and still blocks that
    // frame. The cannon's own 0.25 s does not concern the laser.
    Frame();  // the cannon fires: the global cooldown runs for 1 s
    cannon->Deactivate();
    laser->Activate(ControllerType::Player);
    EXPECT_FALSE(laser->isChanneling()) << "held back by the global cooldown";
    Frames(5);
    ASSERT_FALSE(laser->channelled.empty());
    EXPECT_EQ(laser->channelled.front(), start + 6) << "the first frame after the global cooldown ends";
    EXPECT_TRUE(group->globalCooldown().startTime() < 0.0f) << "the channel restarts nothing";
    Frames(2);
    // The release comes between frames, and the channel notices it only in its next update. Its
    // last channelled frame is therefore start + 8, and start + 9 adds none.
    laser->Deactivate();
    EXPECT_TRUE(laser->isChanneling()) << "until the next frame";
    Frame();
    EXPECT_FALSE(laser->isChanneling());
    EXPECT_EQ(laser->channelled.back(), start + 8);
}

TEST_F(Abilities, AToggledChannelStartsAndStopsOnSuccessiveActivations) {
    MakeGroup(0.0f);
    auto* laser = MakeAbility<TestChannel, FireLaserAbilityConfig>(0.0f, 0.0f, tower);
    laser->_isToggle = true;
    laser->Activate(ControllerType::Player);
    EXPECT_TRUE(laser->isChanneling()) << "at once";
    laser->Deactivate();
    Frames(3);
    EXPECT_TRUE(laser->isChanneling()) << "a release does not stop it";
    EXPECT_EQ(laser->channelled.size(), 3u);
    // Works as a fresh activation because the earlier Deactivate ended the first one, even though
    // the channel itself ran on.
    laser->Activate(ControllerType::Player);
    EXPECT_FALSE(laser->isChanneling());
    Frame();
    EXPECT_EQ(laser->channelled.size(), 3u);
}

TEST_F(Abilities, APassiveAbilityTogglesWhenReadyAndRestartsItsCooldowns) {
    MakeGroup(0.5f);
    auto* shield = MakeAbility<TestPassive, FireProjectileAbilityConfig>(1.0f, 0.0f, tower);
    Frame();
    shield->Activate(ControllerType::Player);
    // No frame has run since Activate, so the toggle happened within the call.
    EXPECT_EQ(shield->toggles, 1);
    EXPECT_TRUE(shield->cooldown().isRunning());
    EXPECT_TRUE(group->globalCooldown().isRunning());
    shield->Deactivate();
    shield->Activate(ControllerType::Player);
    EXPECT_EQ(shield->toggles, 1) << "not ready";
    shield->Deactivate();
    // The own cooldown of 1 s is the later one: four frames reach its end and the fifth is past
    // it. The global 0.5 s is over by then.
    Frames(5);
    shield->Activate(ControllerType::Player);
    EXPECT_EQ(shield->toggles, 2);
}

TEST_F(Abilities, AnAbilityWithoutAGroupLogsAndDisablesItselfAndItsQueriesStillAnswer) {
    tw.log().ExpectError("has no AbilityGroup");
    auto* orphan = MakeAbility<TestInstant, FireProjectileAbilityConfig>(0.5f);
    EXPECT_FALSE(orphan->enabled());
    EXPECT_EQ(orphan->abilityGroup(), nullptr);
    // With no group there is no global cooldown to compare, so the own one is the answer.
    EXPECT_EQ(&orphan->currentCooldown(), &orphan->cooldown());
    orphan->RestartCooldown(Mode::Main);
    EXPECT_FALSE(orphan->isReady());
    orphan->ZeroOutCooldowns();
    EXPECT_TRUE(orphan->isReady());
    orphan->Activate(ControllerType::Player);
    Frames(3);
    EXPECT_TRUE(orphan->invocations.empty()) << "disabled: it never acts";

    // A group or an ability without its configuration is reported the same way.
    tw.log().ExpectError("'_config' is not set");
    MakeGroup(0.0f);
    GameObject* gun = GameObject::Create("Unconfigured", &tower->transform());
    // The tower is already active, so the component starts inside AddComponent, before a
    // configuration could be assigned.
    EXPECT_FALSE(gun->AddComponent<TestInstant>()->enabled());
    auto* bare = GameObject::Create("Bare")->AddComponent<AbilityGroup>();
    EXPECT_FALSE(bare->enabled());
    EXPECT_FLOAT_EQ(bare->globalCooldown().duration, 0.0f);
}

TEST_F(Abilities, AGroupCollectsTheAbilitiesOfItsObjectAndItsActiveDescendants) {
    GameObject* root = GameObject::Create("Root");
    // Keeps the whole tree asleep until each component has its configuration and the spare is
    // switched off; the group then finds the finished tree.
    root->SetActive(false);
    auto config = std::make_unique<AbilityGroupConfig>();
    auto* g = root->AddComponent<AbilityGroup>();
    g->_config = config.get();
    auto gunConfig = std::make_unique<FireProjectileAbilityConfig>();
    root->AddComponent<TestInstant>()->_config = gunConfig.get();
    GameObject* slot = GameObject::Create("Slot", &root->transform());
    slot->AddComponent<TestInstant>()->_config = gunConfig.get();
    GameObject* spare = GameObject::Create("Spare", &root->transform());
    spare->SetActive(false);
    spare->AddComponent<TestInstant>()->_config = gunConfig.get();
    root->SetActive(true);
    // Root and slot count; the spare stays out because it is itself inactive after the root wakes.
    // The group's own object comes first, which puts the slot's ability at index 1.
    EXPECT_EQ(g->abilities().size(), 2u);
    EXPECT_EQ(g->abilities()[1].get(), slot->GetComponent<TestInstant>());
}

}  // namespace
