/*
 * Runs status effects on test targets in quarter-second frames and checks how they combine,
 * restart, expire, are refused and are reused. A test adds effects through the target's registry,
 * lets frames or a direct Update call settle them, then reads the aggregators of the effect types
 * or the healths. Tests that need a fresh target reassign the fixture's target pointer, and
 * registry() follows it. The second fixture puts a navigation stepper beside such a target to
 * measure how slows brake it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"
#include "tests/game/combat/CombatFixtures.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using Mode = StatusEffectInstanceAddMode;

namespace {

// Frames of a quarter second: times and rates stay exact in binary.
constexpr double kQuarter = 0.25;

// Stores the value in the field where T keeps its strength. The branches are chosen at compile
// time, since a field named in one of them need not exist in the other types. The default duration
// of -1 sets no time limit. A T outside these four types would compile and lose its value.
template <typename T>
std::unique_ptr<T> Effect(float value, float duration = -1.0f) {
    auto e = test::MakeEffect<T>("Effect", duration);
    if constexpr (std::is_same_v<T, StatusEffectSlowMovement>) e->_percentage = value;
    if constexpr (std::is_same_v<T, StatusEffectHealing> || std::is_same_v<T, StatusEffectCorrosion>)
        e->_rate = value;
    if constexpr (std::is_same_v<T, StatusEffectEnergyShield>) e->_damageDeflection = value;
    return e;
}

/// A mission with its shared enemy configuration, and an enemy-like target with a health on
/// its object and one on a part below it.
struct StatusEffects : ::testing::Test {
    // Declared first, so it is constructed before the members below and destroyed after them.
    test::TestWorld tw;
    // The fixture keeps ownership and hands the mission a plain pointer, so a test can clear the
    // mission's pointer without destroying the configuration.
    std::unique_ptr<EnemyUnitsSharedConfiguration> shared = std::make_unique<EnemyUnitsSharedConfiguration>();
    MissionController* mission = nullptr;
    GameObject* unit = nullptr;
    test::TestTarget* target = nullptr;
    Health* hull = nullptr;
    Health* part = nullptr;
    // Two separate sources. The same effect added from one and then from the other counts as
    // coming from different origins, which the single modes and Remove tell apart.
    StatusEffectContext contextA, contextB;

    // The mission is made before the unit goes live, and one frame has passed before a test body
    // adds its first effect.
    StatusEffects() {
        mission = test::MakeMission(shared.get());
        unit = MakeUnit("Unit");
        target = unit->GetComponent<test::TestTarget>();
        hull = unit->GetComponent<Health>();
        part = unit->transform().GetChild(0)->gameObject().GetComponent<Health>();
        Frame();
    }
    // Returns a live unit with a health and the test target on its root and a second health on a
    // child. The part has to stay the first child, because callers find it with GetChild(0).
    GameObject* MakeUnit(const char* name) {
        // Built inactive and then made live, as content is: every component is there before the
        // first creation hook looks for the others.
        GameObject* u = GameObject::Create(name);
        u->SetActive(false);
        u->AddComponent<Health>();
        GameObject::Create("Part", &u->transform())->AddComponent<Health>();
        u->AddComponent<test::TestTarget>();
        u->SetActive(true);
        return u;
    }
    // At time scale 1 this advances game time by 0.25 s, so a rate of 8 per second amounts to 2
    // per frame.
    void Frame() { tw.Frame(kQuarter); }
    // Reads the target pointer at the moment of the call. After a test reassigns target, this and
    // the helpers built on it work on the new unit.
    IGlobalStatusEffectAggregator& registry() { return target->registry; }
    // Gives null while no effect of the type has been accepted. T has to be the aggregator class
    // that belongs to the type, or the lookup throws InvalidCastError.
    template <typename T>
    T* Aggregator(StatusEffectType type) {
        return registry().GetStatusEffectAggregator<T>(type);
    }
    std::vector<float> StartTimes(StatusEffectType type) {
        std::vector<float> out;
        for (const StatusEffectInstance* i :
             registry().GetStatusEffectAggregator(type)->statusEffectInstances())
            out.push_back(i->startTime());
        return out;
    }
};

// Gives each row a unit of its own, so the effects of one row cannot add to the totals of the
// next. The largest heal of 8 per second yields 2 per frame, so after two frames both healths
// stand at 50 + 2 * 2 = 54.
TEST_F(StatusEffects, AggregationAddsSlowsAndTakesTheLargestOfTheRest) {
    // The rows below hold plain pointers to these effects, so the owners stay in scope for the
    // whole test.
    auto slow04 = Effect<StatusEffectSlowMovement>(0.4f), slow08 = Effect<StatusEffectSlowMovement>(0.8f);
    auto heal5 = Effect<StatusEffectHealing>(5), heal8 = Effect<StatusEffectHealing>(8);
    auto shield03 = Effect<StatusEffectEnergyShield>(0.3f), shield06 = Effect<StatusEffectEnergyShield>(0.6f);
    auto shield05 = Effect<StatusEffectEnergyShield>(0.5f);
    auto corrode4 = Effect<StatusEffectCorrosion>(4), corrode2 = Effect<StatusEffectCorrosion>(2);
    struct Row {
        const char* name;
        std::vector<StatusEffect*> effects;
        // The expected sum is not clamped: 0.4 and 0.8 give 1.2, although that is more than a full
        // slow.
        float slow;
        float deflection;
        float healthPerFrame;  ///< on each of the two healths, per quarter second
    };
    // Corrosion of 4 per second takes 4 * 0.25 = 1 per frame, and the weaker 2 adds nothing to it.
    // A shield of 0.5 lets half of that through, which leaves 0.5 per frame.
    const Row rows[] = {
        {"slows add up", {slow04.get(), slow08.get()}, 1.2f, 0, 0},
        {"heals take the largest", {heal5.get(), heal8.get()}, 0, 0, 2},
        {"shields take the largest", {shield03.get(), shield06.get()}, 0, 0.6f, 0},
        {"corrosion takes the largest", {corrode4.get(), corrode2.get()}, 0, 0, -1},
        {"corrosion under a half shield is halved", {corrode4.get(), shield05.get()}, 0, 0.5f, -0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        target = MakeUnit(row.name)->GetComponent<test::TestTarget>();
        Health* own = target->gameObject().GetComponent<Health>();
        Health* below = target->gameObject().transform().GetChild(0)->gameObject().GetComponent<Health>();
        // Both healths start at 50, which leaves room for a heal to raise them and for corrosion
        // to lower them.
        own->DecreaseDirectly({std::nullopt, nullptr, 50});
        below->DecreaseDirectly({std::nullopt, nullptr, 50});
        // A null result means the add was refused. Stopping here keeps a refusal from showing up
        // later as a wrong total.
        for (StatusEffect* e : row.effects)
            ASSERT_NE(registry().Add(*e, &contextA, false, Mode::SingleReplace), nullptr);
        // Two updates, so that a total which wrongly grew from one update to the next would show.
        Frame();
        Frame();
        // In rows without a slow or a shield the aggregator does not exist, and the null pointer
        // stands for a total of 0.
        auto* slow = Aggregator<StatusEffectAggregatorSlowMovement>(StatusEffectType::SlowMovement);
        auto* shield = Aggregator<StatusEffectAggregatorEnergyShield>(StatusEffectType::EnergyShield);
        EXPECT_FLOAT_EQ(slow ? slow->aggregatedPercentage : 0.0f, row.slow);
        EXPECT_FLOAT_EQ(shield ? shield->aggregatedDamageDeflection : 0.0f, row.deflection);
        EXPECT_FLOAT_EQ(own->currentHealth(), 50 + 2 * row.healthPerFrame);
        EXPECT_FLOAT_EQ(below->currentHealth(), 50 + 2 * row.healthPerFrame);
    }
}

// Adds the same effect twice and lets the row decide what happens to the first instance in
// between. Start times tell a restart from a kept instance, and the instance count tells a restart
// from a stack.
TEST_F(StatusEffects, AddModesKeepRestartOrStackAndNeverLoseAReAddedEffect) {
    // What ends the first instance before the second add: nothing, a Remove call, or its duration
    // running out.
    enum class Before { Nothing, Remove, Expire };
    struct Row {
        const char* name;
        Mode mode;
        bool sameSource;
        Before before;
        bool restarted;  ///< the second add restarted the first instance
        size_t count;    ///< live instances after the next update
    };
    // With a live match, SingleReplace restarts it, SingleKeep leaves it alone and MultiStack adds
    // another. After a Remove the single modes revive the stopped instance, while MultiStack
    // starts a new one and the next update drops the old, which leaves 1.
    const Row rows[] = {
        {"SingleReplace, same source", Mode::SingleReplace, true, Before::Nothing, true, 1},
        {"SingleReplace, another source", Mode::SingleReplace, false, Before::Nothing, false, 2},
        {"SingleReplace after Remove", Mode::SingleReplace, true, Before::Remove, true, 1},
        {"SingleKeep, live", Mode::SingleKeep, true, Before::Nothing, false, 1},
        {"SingleKeep after Remove in the same frame", Mode::SingleKeep, true, Before::Remove, true, 1},
        {"SingleKeep after expiry, before the update", Mode::SingleKeep, true, Before::Expire, true, 1},
        {"SingleKeep, another source", Mode::SingleKeep, false, Before::Nothing, false, 2},
        {"MultiStack, same source", Mode::MultiStack, true, Before::Nothing, false, 2},
        {"MultiStack after Remove", Mode::MultiStack, true, Before::Remove, false, 1},
    };
    // The duration of 1 s outlasts the single frame of most rows but not the five frames of the
    // expiry row.
    auto slow = Effect<StatusEffectSlowMovement>(0.25f, 1.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        target = MakeUnit(row.name)->GetComponent<test::TestTarget>();
        // Frames now move the clock without updating the registry. The second add can therefore
        // meet an ended instance that no update has cleared away yet.
        target->updateEachFrame = false;
        StatusEffectInstance* first = registry().Add(*slow, &contextA, false, row.mode);
        ASSERT_NE(first, nullptr);
        // No frame has run since the add, so this is the start time of the first instance.
        const float t0 = engine::Time::time();
        registry().Update();
        // Five frames make 1.25 s, past the duration of 1 s. The single frame of the other rows
        // puts t1 0.25 s after t0, without which a restart could not be told from a kept instance.
        for (int i = 0; i < (row.before == Before::Expire ? 5 : 1); ++i) Frame();
        if (row.before == Before::Remove) registry().Remove(*slow, &contextA);
        const float t1 = engine::Time::time();
        // Remove and expiry end an instance at once, before any update has run.
        ASSERT_EQ(first->isAlive(), row.before == Before::Nothing);

        StatusEffectInstance* second =
            registry().Add(*slow, row.sameSource ? &contextA : &contextB, false, row.mode);
        // Drops the ended instances and brings the total up to date, so the checks below see live
        // instances.
        registry().Update();
        const auto& instances =
            registry().GetStatusEffectAggregator(StatusEffectType::SlowMovement)->statusEffectInstances();
        ASSERT_EQ(instances.size(), row.count);
        for (const StatusEffectInstance* i : instances) EXPECT_TRUE(i->isAlive());
        EXPECT_TRUE(second->isAlive());
        // A restarted or new instance starts at t1. The remaining case is SingleKeep on a live
        // match, which hands back the first instance with t0 unchanged.
        EXPECT_FLOAT_EQ(second->startTime(), row.restarted || second != first ? t1 : t0);
        if (row.restarted) EXPECT_EQ(second, first);
        // Instances stay in the order they were added, so the older one is in front.
        if (row.count == 2) EXPECT_FLOAT_EQ(instances.front()->startTime(), t0);
        // Each live instance adds 0.25, so two of them give 0.5. An ended instance that still
        // counted would raise the total.
        EXPECT_FLOAT_EQ(Aggregator<StatusEffectAggregatorSlowMovement>(StatusEffectType::SlowMovement)
                            ->aggregatedPercentage,
                        0.25f * static_cast<float>(row.count));
    }
}

// Uses three slows whose sums show which are still counted: 0.1 + 0.2 + 0.4 = 0.7 before the timed
// one ends and 0.3 after. A duration of zero behaves like a negative one and sets no limit.
TEST_F(StatusEffects, DurationsCountGameTimeAndEndedInstancesAreReused) {
    auto forever = Effect<StatusEffectSlowMovement>(0.1f, -1.0f);
    auto zero = Effect<StatusEffectSlowMovement>(0.2f, 0.0f);
    auto threeSeconds = Effect<StatusEffectSlowMovement>(0.4f, 3.0f);
    for (StatusEffect* e : {static_cast<StatusEffect*>(forever.get()), static_cast<StatusEffect*>(zero.get()),
                            static_cast<StatusEffect*>(threeSeconds.get())})
        registry().Add(*e, &contextA, false, Mode::SingleReplace);
    auto* slow = Aggregator<StatusEffectAggregatorSlowMovement>(StatusEffectType::SlowMovement);
    // Paused for a while: nothing ends.
    engine::Time::SetTimeScale(0.0f);
    // Forty frames would be 10 s at normal speed, well past the 3 s limit, so a duration counted
    // in unscaled time would end here.
    for (int i = 0; i < 40; ++i) Frame();
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 12; ++i) Frame();  // exactly 3 s of game time since the add
    // At exactly 3 s the timed slow still counts; it takes the next frame to end it.
    EXPECT_FLOAT_EQ(slow->aggregatedPercentage, 0.7f);
    // The permanent total leaves out the timed slow, even while that slow is active.
    EXPECT_FLOAT_EQ(slow->aggregatedPercentagePermanent, 0.3f);
    Frame();
    EXPECT_FLOAT_EQ(slow->aggregatedPercentage, 0.3f);
    EXPECT_FLOAT_EQ(slow->aggregatedPercentagePermanent, 0.3f);
    EXPECT_EQ(slow->statusEffectInstances().size(), 2u);
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_FLOAT_EQ(slow->aggregatedPercentagePermanent, 0.3f) << "no time limit";

    // The ended instance waits in the pool and serves the next add, of any type.
    EXPECT_EQ(target->registry.idleInstanceCount(), 1u);
    auto heal = Effect<StatusEffectHealing>(4);
    StatusEffectInstance* reused = registry().Add(*heal, &contextB, false, Mode::SingleKeep);
    // Still the three instances of the slows: the heal took the idle one instead of creating a
    // fourth.
    EXPECT_EQ(target->registry.createdInstanceCount(), 3u);
    EXPECT_EQ(reused->statusEffect(), heal.get());
    EXPECT_FLOAT_EQ(reused->startTime(), engine::Time::time());
    // The reused instance must not carry over the ended state of its earlier use.
    EXPECT_FALSE(reused->isStopped());
}

// A blacklist can be overridden by the force flag, but a dead target cannot. A refused add also
// creates no aggregator, so a null lookup shows that nothing was left behind.
TEST_F(StatusEffects, RefusalsDeadTargetsBlacklistsAndMissingInterfaces) {
    auto slow = Effect<StatusEffectSlowMovement>(0.5f);
    auto corrode = Effect<StatusEffectCorrosion>(4);
    auto shield = Effect<StatusEffectEnergyShield>(0.5f);

    EXPECT_EQ(registry().GetStatusEffectAggregator(StatusEffectType::EnergyShield), nullptr)
        << "before any shield";
    target->blacklist = StatusEffectTypeSet{StatusEffectType::SlowMovement};
    EXPECT_EQ(registry().Add(*slow, &contextA, false, Mode::SingleReplace), nullptr);
    EXPECT_EQ(registry().GetStatusEffectAggregator(StatusEffectType::SlowMovement), nullptr);
    EXPECT_NE(registry().Add(*slow, &contextA, true, Mode::MultiStack), nullptr)
        << "forced past the blacklist";

    target->alive = false;
    EXPECT_EQ(registry().Add(*corrode, &contextA, true, Mode::MultiStack), nullptr) << "not past death";
    // The overload for several effects returns nothing that is checked here, so the test looks at
    // the aggregators instead. It has to follow the same rule about dead targets.
    const std::vector<engine::Ref<StatusEffect>> both{corrode.get(), shield.get()};
    registry().Add(both, &contextA, true, Mode::SingleReplace);
    EXPECT_EQ(registry().GetStatusEffectAggregator(StatusEffectType::Corrosion), nullptr);
    target->alive = true;
    // Works without force, because the blacklist still names SlowMovement alone.
    registry().Add(both, &contextA, false, Mode::SingleReplace);
    EXPECT_NE(registry().GetStatusEffectAggregator(StatusEffectType::Corrosion), nullptr);
    EXPECT_THROW(
        registry().GetStatusEffectAggregator<StatusEffectAggregatorHealing>(StatusEffectType::Corrosion),
        InvalidCastError);

    // A target built for corrosion only refuses a slow with an error naming it, and goes on.
    GameObject* module = GameObject::Create("Module");
    auto* corrosionOnly = module->AddComponent<test::CorrosionOnlyTarget>();
    // The expected error is announced before the add that logs it.
    tw.log().ExpectError("cannot take the SlowMovement effect");
    EXPECT_EQ(corrosionOnly->registry.Add(*slow, &contextA, false, Mode::SingleReplace), nullptr);
    EXPECT_TRUE(tw.log().records().back().context == "Module");
    // The refusal leaves the registry usable, so an effect the target does support is still
    // accepted.
    EXPECT_NE(corrosionOnly->registry.Add(*corrode, &contextA, false, Mode::SingleReplace), nullptr);
}

// Remove matches both the effect and its source. Of two heals and one corrosion, the heal from
// contextB and the corrosion remain, so one frame changes the hull by 8 * 0.25 - 4 * 0.25 = +1.
TEST_F(StatusEffects, RemoveAndClearStopAtOnceAndTheNextUpdateEmptiesThePool) {
    auto heal = Effect<StatusEffectHealing>(8);
    auto corrode = Effect<StatusEffectCorrosion>(4);
    hull->DecreaseDirectly({std::nullopt, nullptr, 50});
    registry().Add(*heal, &contextA, false, Mode::SingleReplace);
    registry().Add(*heal, &contextB, false, Mode::SingleReplace);
    registry().Add(*corrode, &contextA, false, Mode::SingleReplace);
    registry().Remove(*heal, &contextA);
    registry().Remove(*corrode, &contextB);  // another source: untouched
    Frame();
    EXPECT_EQ(registry().GetStatusEffectAggregator(StatusEffectType::Healing)->statusEffectInstances().size(),
              1u);
    EXPECT_FLOAT_EQ(hull->currentHealth(), 50 + 2 - 1);
    registry().Clear();
    Frame();
    EXPECT_FLOAT_EQ(hull->currentHealth(), 51) << "cleared effects count nowhere";
    // One instance from the removed heal and two from Clear.
    EXPECT_EQ(target->registry.idleInstanceCount(), 3u);
    // Slots of types that were never added are null and are skipped.
    for (const auto& slot : registry().GetStatusEffectAggregators())
        if (slot) EXPECT_TRUE(slot->statusEffectInstances().empty());
}

// Uses SingleKeep because a mistaken match would keep the first instance and leave a count of 1.
// The effect has no time limit, so the first instance outlives its destroyed source and both are
// counted.
TEST_F(StatusEffects, ASourceIsToldApartByIdentityNotByAReusedAddress) {
    auto slow = Effect<StatusEffectSlowMovement>(0.25f);
    target->updateEachFrame = false;
    GameObject* firstArea = GameObject::Create("Area");
    registry().Add(*slow, firstArea, false, Mode::SingleKeep);
    engine::DestroyImmediate(firstArea);
    // Whatever lands at the freed address is another source.
    GameObject* secondArea = GameObject::Create("Area");
    registry().Add(*slow, secondArea, false, Mode::SingleKeep);
    registry().Update();
    EXPECT_EQ(
        registry().GetStatusEffectAggregator(StatusEffectType::SlowMovement)->statusEffectInstances().size(),
        2u);
}

/// An enemy-like target with an agent of speed 10 and its stepper, moving at full speed.
struct SlowBrake : StatusEffects {
    GameObject* car = nullptr;
    NavigationAgentStepper* stepper = nullptr;
    test::TestTarget* carTarget = nullptr;
    // The agent is added with its speed already set, before the stepper that works with it.
    // Without an agent the stepper still starts at velocity 10, so a brake would show.
    void MakeCar(bool withAgent) {
        car = GameObject::Create("Car");
        if (withAgent) {
            auto* agent = car->AddComponent<engine::NavMeshAgent>();
            agent->speed = 10.0f;
            // No navmesh: the agent asks for no speed, and without acceleration the stepper
            // keeps the speed it has, so only the brake changes it.
            agent->acceleration = 0.0f;
        }
        stepper = car->AddComponent<NavigationAgentStepper>();
        carTarget = car->AddComponent<test::TestTarget>();
        stepper->SetVelocity({0.0f, 0.0f, 10.0f});
    }
    // Records the speed after each frame, so the first entry already includes one step of braking.
    std::vector<float> Speeds(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frame();
            out.push_back(stepper->velocityMagnitude());
        }
        return out;
    }
};

// The cap is the initial speed times one minus the slow, here 10 * (1 - 0.5) = 5. From 5.5 a full
// step would reach 4.75, so the last step is cut short at 5.
TEST_F(SlowBrake, SpeedFallsByTheDecelerationShareOfTheInitialSpeedPerSecondDownToTheCap) {
    MakeCar(true);
    ASSERT_FLOAT_EQ(stepper->initialSpeed(), 10.0f);
    auto half = Effect<StatusEffectSlowMovement>(0.5f);
    carTarget->registry.Add(*half, &contextA, false, Mode::SingleReplace);
    // 0.3 × 10 per second: 0.75 per quarter second, down to the cap of 5.
    const std::vector<float> speeds = Speeds(9);
    const std::vector<float> expected{9.25f, 8.5f, 7.75f, 7.0f, 6.25f, 5.5f, 5.0f, 5.0f, 5.0f};
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5f) << "frame " << i;
    EXPECT_NEAR(stepper->velocity().z, 5.0f, 1e-5f) << "the direction stays";

    // Below the cap nothing changes: the brake never speeds up.
    stepper->SetVelocity({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(Speeds(3), (std::vector<float>{3.0f, 3.0f, 3.0f}));

    // Once slowed, the unit is braked whenever it is faster than its unslowed speed.
    carTarget->registry.Clear();
    stepper->SetVelocity({0.0f, 0.0f, 12.0f});
    // With no slow left the cap is 10: 12 falls to 11.25, then 10.5, and the third step stops at
    // 10 instead of 9.75.
    EXPECT_NEAR(Speeds(4).back(), 10.0f, 1e-5f);

    // Slows of 0.4 and 0.8 cap the speed at 0: it brakes to a stop.
    auto slow04 = Effect<StatusEffectSlowMovement>(0.4f), slow08 = Effect<StatusEffectSlowMovement>(0.8f);
    carTarget->registry.Add(*slow04, &contextA, false, Mode::SingleReplace);
    carTarget->registry.Add(*slow08, &contextA, false, Mode::SingleReplace);
    // The slows add up to 1.2, and the cap stops at 0 instead of turning negative. From 10, steps
    // of 0.75 need 14 frames, so 20 are enough.
    EXPECT_NEAR(Speeds(20).back(), 0.0f, 1e-5f);
}

// Takes away one requirement at a time. The second car has its agent, so the missing configuration
// alone explains why its speed stays at 10.
TEST_F(SlowBrake, NoAgentOrNoSharedConfigurationNoBrake) {
    MakeCar(false);
    auto half = Effect<StatusEffectSlowMovement>(0.5f);
    carTarget->registry.Add(*half, &contextA, false, Mode::SingleReplace);
    EXPECT_FLOAT_EQ(Speeds(4).back(), 10.0f) << "no agent";

    engine::DestroyImmediate(car);
    MakeCar(true);
    mission->enemyUnitsSharedConfiguration = nullptr;
    carTarget->registry.Add(*half, &contextA, false, Mode::SingleReplace);
    EXPECT_FLOAT_EQ(Speeds(4).back(), 10.0f) << "no shared configuration";
}

}  // namespace
