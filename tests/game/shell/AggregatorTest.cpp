/*
 * Checks how an aggregator folds the contributions added to it into one value per frame, and how a
 * lockable property lets just one holder write to it. Items are added and removed at once, but the
 * result changes when a frame runs, so the tests step a frame before they read it. The fixture's
 * frames last a quarter second, which lets timed contributions be followed in exact steps. A
 * binding then carries the result on to a target within the same frame. The lock tests need the
 * world mostly for its objects, whose destruction frees a lock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/shell/foundation/AggregatorFloat.h"
#include "game/shell/foundation/LockableProperty.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using Mode = AggregatorFloat::AggregationType;

namespace {

// Frames of a quarter second: one second of game time is exactly four frames.
constexpr double kQuarter = 0.25;

// The world is declared first because members are built in that order, and the aggregator's object
// is created in it. An item is given as start value, end value and duration in seconds; two and
// three have equal ends and no duration, so they contribute a constant until removed.
struct AggregatorFixture : ::testing::Test {
    test::TestWorld tw;
    AggregatorFloat* aggregator = GameObject::Create("GunnerCamera")->AddComponent<AggregatorFloat>();
    AggregatorItemFloat two{2.0f, 2.0f, 0.0f};
    AggregatorItemFloat three{3.0f, 3.0f, 0.0f};
    void Frame() { tw.Frame(kQuarter); }
};

TEST_F(AggregatorFixture, ModesCombineTheLiveContributionsInOrder) {
    const struct {
        Mode mode;
        // With mode None the last contribution added wins, hence 3 and not 2. With nothing live
        // the result is 0 in each mode listed, for Multiply too, where an empty product might be
        // expected to give 1.
        float withBoth, withNone;
    } cases[] = {{Mode::None, 3.0f, 0.0f}, {Mode::Addition, 5.0f, 0.0f}, {Mode::Multiply, 6.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        aggregator->_aggregationType = c.mode;
        aggregator->AddItem(two);
        aggregator->AddItem(three);
        Frame();
        EXPECT_FLOAT_EQ(aggregator->resultValue(), c.withBoth);
        // The cases share one aggregator, so its contributions must be dropped here or they would
        // run on into the next mode.
        aggregator->Restart();
        Frame();
        EXPECT_FLOAT_EQ(aggregator->resultValue(), c.withNone);
    }
}

TEST_F(AggregatorFixture, AnUnsupportedModeFailsInTheFirstFrameWithALiveContribution) {
    // A number outside the modes tested above. Setting it does no harm by itself, because the mode
    // is looked at when there is something to combine.
    aggregator->_aggregationType = static_cast<Mode>(7);
    Frame();  // nothing live: nothing to combine
    tw.log().ExpectError("Aggregation type '7' unsupported.");
    aggregator->AddItem(two);
    Frame();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Exception), 1);
}

TEST_F(AggregatorFixture, TimedContributionCountsUntilItsEndAndIsGoneInTheFrameThatReachesIt) {
    aggregator->_aggregationType = Mode::Addition;
    // Rises from 0 to 10 in one second, so the quarter-second frames give 2.5, 5 and 7.5. The
    // fourth reaches the end, and the value 10 never shows in the result.
    AggregatorItemFloat shot{0.0f, 10.0f, 1.0f};
    aggregator->AddItem(shot);
    aggregator->AddItem(two);  // lasts until removed
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f + 2.5f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f + 7.5f);
    Frame();  // t reaches 1: dropped without counting its last value
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f);
    EXPECT_EQ(aggregator->runningCount(), 1u);

    // Game time: nothing moves while paused.
    aggregator->AddItem(shot);
    // The item added just before stands at its start value of 0 through ten paused frames, leaving
    // the 2 of the untimed one. The first frame after the pause adds 2.5, as if no time had
    // passed.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f);
    engine::Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f + 2.5f);
}

TEST_F(AggregatorFixture, UntimedContributionStaysAtTheCurveStartAndFollowsItsFirstKey) {
    AggregatorItemFloat laser{0.0f, 4.0f, 0.0f};
    aggregator->AddItem(laser);
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 0.0f);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 0.0f) << "no duration: never ends";
    // The key's value is a position between the item's start and end: 0.5 between 0 and 4 gives 2.
    // The change reaches a contribution that is already running.
    laser.SetAnimationCurveFirstKeyValue(0.5f);  // the laser's charge level
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f);
    aggregator->RemoveItem(laser);
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 0.0f);
}

TEST_F(AggregatorFixture, RemovalDisablingAndItemLifetime) {
    aggregator->_aggregationType = Mode::Addition;
    aggregator->AddItem(two);
    aggregator->AddItem(three);
    aggregator->AddItem(two);
    aggregator->RemoveItem(two);  // every contribution of that item
    EXPECT_EQ(aggregator->runningCount(), 1u);
    // AddItem returns the index of the new contribution. Three is left at index 0, so two lands at
    // 1.
    EXPECT_EQ(aggregator->AddItem(two), 1);
    // Removing index 0 takes out three, and the frame's result of 2 shows that the right one
    // stayed.
    aggregator->RemoveItemAt(0);
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 2.0f);

    aggregator->SetEnabled(false);  // auto restart drops everything
    // Read without a frame in between: disabling clears the list at once.
    EXPECT_EQ(aggregator->runningCount(), 0u);
    aggregator->SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 0.0f);

    // A contribution whose item is gone ends with it instead of reading freed memory.
    auto shortLived = std::make_unique<AggregatorItemFloat>(1.0f, 1.0f, 0.0f);
    aggregator->AddItem(*shortLived);
    aggregator->AddItem(three);
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 4.0f);
    // The aggregator still lists a contribution of this item. The next frame notices that it is
    // gone, drops it, and the sum falls from 1 + 3 to 3.
    shortLived.reset();
    Frame();
    EXPECT_FLOAT_EQ(aggregator->resultValue(), 3.0f);
    EXPECT_EQ(aggregator->runningCount(), 1u);
    // A copy of an item is an item of its own.
    AggregatorItemFloat copy = three;
    // Removal goes by the item's identity, not its values, so an equal copy that was never added
    // removes nothing.
    aggregator->RemoveItem(copy);
    EXPECT_EQ(aggregator->runningCount(), 1u);
}

// A post effect whose strength follows the gunner camera's aggregator.
struct PostEffect : engine::Behaviour {
    // Starts at -1, which no result here equals, so a binding that never ran would show.
    float strength = -1.0f;
};
// The base holds both references and calls Evaluate; a binding just says which value goes where.
struct StrengthBinding : AggregatorItemBindingBase<AggregatorFloat, PostEffect> {
protected:
    void Evaluate(AggregatorFloat& aggregator, PostEffect& target) override {
        target.strength = aggregator.resultValue();
    }
};

TEST_F(AggregatorFixture, BindingPushesTheResultAfterTheSameFrameAndNeedsBothSettings) {
    auto* effect = GameObject::Create("Uber")->AddComponent<PostEffect>();
    auto* binding = GameObject::Create("Binding")->AddComponent<StrengthBinding>();
    binding->_aggregator = aggregator;
    binding->_target = effect;
    aggregator->AddItem(three);
    Frame();
    EXPECT_FLOAT_EQ(effect->strength, 3.0f) << "the result of this frame, not the last";

    tw.log().ExpectError("'_target' is not set");
    // Two frames follow, yet one error is expected: the binding disables itself with the first, or
    // it would log again in each later frame.
    engine::Destroy(&effect->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(binding->enabled());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
}

// Has no behaviour of its own; the lock just needs an object to be held by, one whose destruction
// it can notice.
struct Holder : engine::Behaviour {};

TEST(LockableProperty, OnlyTheHolderChangesTheValueAndTheValueOutlivesTheLock) {
    test::TestWorld tw;
    auto* fadeOut = GameObject::Create("FadeOut")->AddComponent<Holder>();
    auto* tint = GameObject::Create("SlowTint")->AddComponent<Holder>();
    LockablePropertyColor color = LockablePropertyColor::Initialize(engine::Color::white);
    EXPECT_FALSE(color.IsLocked());

    EXPECT_FALSE(color.SetValue(tint, engine::Color::blue)) << "nobody may write without the lock";
    EXPECT_TRUE(color.RequestLock(fadeOut));
    EXPECT_TRUE(color.RequestLock(fadeOut)) << "the holder asking again";
    EXPECT_FALSE(color.RequestLock(tint));
    EXPECT_FALSE(color.SetValue(tint, engine::Color::blue));
    EXPECT_EQ(color.value(), engine::Color::white);
    EXPECT_TRUE(color.SetValue(fadeOut, engine::Color::red));
    EXPECT_FALSE(color.ReleaseLock(tint));
    EXPECT_TRUE(color.IsLockedBy(fadeOut));

    EXPECT_TRUE(color.ReleaseLock(fadeOut));
    EXPECT_FALSE(color.IsLocked());
    EXPECT_EQ(color.value(), engine::Color::red) << "kept after the release";

    // A transient writer: lock, set, release in one go.
    EXPECT_TRUE(color.RequestLock(tint));
    EXPECT_TRUE(color.SetValue(tint, engine::Color::cyan));
    EXPECT_TRUE(color.ReleaseLock(tint));

    // A destroyed holder counts as none.
    EXPECT_TRUE(color.RequestLock(fadeOut));
    engine::Destroy(&fadeOut->gameObject());
    // The frame carries out the destruction. After it the lock reads as free without a release, so
    // a holder that dies can't block the property for good.
    tw.Frame();
    EXPECT_FALSE(color.IsLocked());
    EXPECT_TRUE(color.RequestLock(tint));
    EXPECT_FALSE(color.RequestLock(nullptr));

    LockablePropertyFloat slice = LockablePropertyFloat::Initialize(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(slice.clamp());
    EXPECT_EQ(slice.max(), 1.0f);
    ASSERT_TRUE(slice.RequestLock(tint));
    EXPECT_TRUE(slice.SetValue(tint, 1.5f));
    EXPECT_EQ(slice.value(), 1.5f) << "the range is for readers; SetValue does not apply it";
    // Without a range the clamp flag is off; giving a minimum and a maximum, as above, switches it
    // on.
    EXPECT_FALSE(LockablePropertyFloat::Initialize(1.0f).clamp());
}

}  // namespace
