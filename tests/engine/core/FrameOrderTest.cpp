// When behaviours made during a frame first run, and how destruction hooks are delivered.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

constexpr float kStep = 0.02f;
constexpr double kFrameTwoSteps = 0.04;  // two fixed steps per frame

// Rounded, because the float division can land just beside the whole number: step 6 is at 0.12 s,
// and 0.12 / 0.02 must give 6, not 5.
int64_t StepNumber() {
    return std::lround(engine::Time::fixedTime() / kStep);
}

// Notes the frame and the physics step of its first OnStart, OnPhysicsStep and OnFrame.
class Newcomer : public engine::Behaviour {
public:
    // -1 means the hook has not run yet; OnPhysicsStep and OnFrame test for it so that later calls
    // leave the first values alone.
    int64_t startFrame = -1, startStep = -1, firstStep = -1, firstStepFrame = -1, firstFrame = -1;
    void OnStart() override {
        startFrame = engine::Time::frameCount();
        // Taken before the step that follows, so this is the number of the last step already run.
        startStep = StepNumber();
    }
    void OnPhysicsStep() override {
        if (firstStep >= 0) return;
        firstStep = StepNumber();
        firstStepFrame = engine::Time::frameCount();
    }
    void OnFrame() override {
        if (firstFrame < 0) firstFrame = engine::Time::frameCount();
    }
};

// PlaceName indexes its table with these values, so both keep the same order.
enum class MadeIn { OnFrame, OnPhysicsStep, OnAfterFrame, Routine };

// Makes one Newcomer in the chosen place, in frame `kSpawnFrame` (the first step of it, for
// OnPhysicsStep).
class Spawner : public engine::Behaviour {
public:
    static constexpr int64_t kSpawnFrame = 3;
    MadeIn where = MadeIn::OnFrame;
    Newcomer* made = nullptr;

    void OnStart() override {
        // The test sets `where` after AddComponent returns, which is in time because OnStart waits
        // for the first frame.
        if (where == MadeIn::Routine) StartCoroutine(SpawnLater());
    }
    void OnPhysicsStep() override {
        if (where == MadeIn::OnPhysicsStep) Spawn();
    }
    void OnFrame() override {
        if (where == MadeIn::OnFrame) Spawn();
    }
    void OnAfterFrame() override {
        if (where == MadeIn::OnAfterFrame) Spawn();
    }
    engine::Routine SpawnLater() {
        auto due = [] { return engine::Time::frameCount() >= kSpawnFrame; };
        // Comes due in frame 3 and must call Spawn in that same frame; resumed any later, Spawn
        // would make nothing and the test's null check would fail.
        co_await engine::WaitUntil(due);
        Spawn();
    }

private:
    void Spawn() {
        // OnPhysicsStep gets here twice in frame 3, in steps 5 and 6; `made` lets the first
        // through and stops the second, so the newcomer dates from step 5.
        if (made || engine::Time::frameCount() != kSpawnFrame) return;
        made = GameObject::Create("Projectile")->AddComponent<Newcomer>();
    }
};

struct FirstRunCase {
    MadeIn where;
    int64_t startFrame, startStep, firstStep, firstStepFrame, firstFrame;
};

std::string PlaceName(MadeIn where) {
    static const char* const kNames[] = {"OnFrame", "OnPhysicsStep", "OnAfterFrame", "Routine"};
    return kNames[static_cast<int>(where)];
}

// GoogleTest finds this by argument lookup and prints the place's name for a failed case instead
// of the raw bytes.
void PrintTo(const FirstRunCase& c, std::ostream* os) {
    *os << PlaceName(c.where);
}

class FirstRun : public ::testing::TestWithParam<FirstRunCase> {};

// Frame n runs steps 2n-1 and 2n. Whatever a frame or a step makes takes part in the very
// next physics step, its OnStart just before it.
TEST_P(FirstRun, MadeDuringAFrameItTakesPartInTheVeryNextPhysicsStep) {
    const FirstRunCase& c = GetParam();
    test::TestWorld tw;
    tw.world().clock().fixedDeltaTime = kStep;
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    spawner->where = c.where;
    tw.Frames(5, kFrameTwoSteps);
    ASSERT_NE(spawner->made, nullptr);
    const Newcomer& n = *spawner->made;
    EXPECT_EQ(n.startFrame, c.startFrame);
    EXPECT_EQ(n.startStep, c.startStep) << "the last step that ran before its OnStart";
    EXPECT_EQ(n.firstStep, c.firstStep);
    EXPECT_EQ(n.firstStepFrame, c.firstStepFrame);
    EXPECT_EQ(n.firstFrame, c.firstFrame);
}

// Frame 3 runs steps 5 and 6. Made in step 5, the newcomer starts before step 6 and is in frame
// 3's OnFrame as well. The other three places come after both steps, so it waits for frame 4: last
// step run 6, first step of its own 7.
INSTANTIATE_TEST_SUITE_P(
    Places, FirstRun,
    ::testing::Values(
        // start frame, step before start, first step, its frame, first OnFrame frame
        FirstRunCase{MadeIn::OnFrame, 4, 6, 7, 4, 4}, FirstRunCase{MadeIn::OnPhysicsStep, 3, 5, 6, 3, 3},
        FirstRunCase{MadeIn::OnAfterFrame, 4, 6, 7, 4, 4}, FirstRunCase{MadeIn::Routine, 4, 6, 7, 4, 4}),
    [](const ::testing::TestParamInfo<FirstRunCase>& info) { return PlaceName(info.param.where); });

// ---------------------------------------------------------------- destroying a component

enum class Removal {
    Deferred,
    Immediate,
    DeferredTwice,
    DeferredThenObject,
    DeferredWithDelay,
    // Stands for a deferred call followed by an immediate one, with no frame between them.
    ImmediateInFrame
};

struct RemovalCase {
    const char* name;
    Removal how;
    int frames;  // frames run after the call
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentRemoval : public ::testing::TestWithParam<RemovalCase> {};

// However a component is removed, it hears OnDisable then OnDestroy, once each.
TEST_P(ComponentRemoval, RunsOnDisableThenOnDestroyExactlyOnce) {
    const RemovalCase& c = GetParam();
    // Declared before the world, so it outlives the world's teardown.
    test::Journal j;
    test::TestWorld tw;
    GameObject* go = GameObject::Create("X");
    auto* probe = go->AddComponent<test::LifecycleProbe>();
    engine::Ref<test::LifecycleProbe> ref(probe);
    tw.Frame();
    // Drops the hooks of creation and of the first frame, leaving those that follow the removal.
    j.Take();
    switch (c.how) {
        case Removal::Deferred:
            engine::Destroy(probe);
            break;
        case Removal::Immediate:
            engine::DestroyImmediate(probe);
            break;
        case Removal::DeferredTwice:
            engine::Destroy(probe);
            // The second request must not bring a second pair of hooks.
            engine::Destroy(probe);
            break;
        case Removal::DeferredThenObject:
            engine::Destroy(probe);
            // The object's own destruction reaches a component already waiting to go, which must
            // still hear each hook once.
            engine::Destroy(go);
            break;
        case Removal::DeferredWithDelay:
            // The five frames of this case, about 0.083 s at 1/60 s each, go past the delay.
            engine::Destroy(probe, 0.05f);
            break;
        case Removal::ImmediateInFrame:
            engine::Destroy(probe);
            engine::DestroyImmediate(probe);
            break;
    }
    tw.Frames(c.frames);
    std::vector<std::string> hooks;
    // OnFrame and OnAfterFrame may still be noted before a deferred removal takes effect, so the
    // other hooks are left out of the comparison.
    for (const std::string& line : j.Take())
        if (line == "X.OnDisable" || line == "X.OnDestroy") hooks.push_back(line);
    EXPECT_EQ(hooks, (std::vector<std::string>{"X.OnDisable", "X.OnDestroy"}));
    EXPECT_FALSE(ref) << "the component is gone";
}

INSTANTIATE_TEST_SUITE_P(Ways, ComponentRemoval,
                         ::testing::Values(RemovalCase{"Deferred", Removal::Deferred, 1},
                                           RemovalCase{"Immediate", Removal::Immediate, 1},
                                           RemovalCase{"DeferredTwice", Removal::DeferredTwice, 1},
                                           RemovalCase{"DeferredThenObject", Removal::DeferredThenObject, 1},
                                           RemovalCase{"DeferredWithDelay", Removal::DeferredWithDelay, 5},
                                           RemovalCase{"DeferredThenImmediate", Removal::ImmediateInFrame,
                                                       1}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- destruction that never ends

// Each one, when destroyed, makes a successor and destroys it at once (deferred).
class Phoenix : public engine::Behaviour {
public:
    // Shared by all instances, as each is replaced by a new one; the test sets it to zero first.
    static inline int made = 0;
    void OnDestroy() override {
        ++made;
        // The successor is queued while the queue is being flushed, so emptying it would never end
        // without a limit.
        engine::Destroy(GameObject::Create("Phoenix")->AddComponent<Phoenix>());
    }
};

TEST(FlushDestroys, GivesUpOnAChainOfDestructionHooksWithAnErrorAndTheNextFrameGoesOn) {
    test::TestWorld tw;
    tw.log().ExpectError("still being destroyed by destruction hooks");
    tw.log().ExpectError("still being made by the destruction hooks");  // the world's teardown
    Phoenix::made = 0;
    engine::Destroy(GameObject::Create("Phoenix")->AddComponent<Phoenix>());
    tw.Frame();
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "still being destroyed by destruction hooks"));
    const int afterOne = Phoenix::made;
    EXPECT_GT(afterOne, 1);
    EXPECT_LT(afterOne, 100) << "bounded in one frame";
    tw.Frame();
    EXPECT_GT(Phoenix::made, afterOne) << "what was left is flushed in the next frame";
}

}  // namespace
