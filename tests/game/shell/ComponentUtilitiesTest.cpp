/*
 * Tests the small components that spread work over frames, follow or hold transforms, spin and
 * measure rotation, and end an object's life. Each test builds a world, sets a component up and
 * steps frames, since most effects appear in a frame hook or after a physics step. Where a step
 * comes before the frame hooks, a probe object records what other behaviours would see. Time
 * scale, physics step length and the balancers' counters are static, so a test sets those it
 * depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "game/shell/foundation/DeactivateAfterTime.h"
#include "game/shell/foundation/DisableAfterFirstFrame.h"
#include "game/shell/foundation/DontDestroy.h"
#include "game/shell/foundation/FrameLoadBalancer.h"
#include "game/shell/foundation/KeepRotation.h"
#include "game/shell/foundation/RelativeTransformSynchronizer.h"
#include "game/shell/foundation/RotateAroundRandomAxis.h"
#include "game/shell/foundation/RotationTracker.h"
#include "game/shell/foundation/SimpleTransformSynchronizer.h"
#include "game/shell/foundation/UniqueId.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// The tolerance applies to each component by itself. A NaN fails too, since no comparison with it
// holds.
void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// ------------------------------------------------------------------ frame load balancer

struct CountingTarget : IFrameLoadBalancerTarget {
    // Keeps the frame numbers and not just a count, so a test can tell in which slot of the span a
    // target ran.
    std::vector<int64_t> frames;
    void BalancedUpdate() override { frames.push_back(engine::Time::frameCount()); }
};
struct TowerSlot {};  // target types stand for the owners' types
struct EnemyUnit {};

// Calls `Update` on every balancer each frame, as their owners' frame hooks would.
struct BalancerOwners : engine::Behaviour {
    // Borrowed from the test, which must set it before the first frame, as OnFrame doesn't check
    // for null.
    std::vector<FrameLoadBalancer<TowerSlot>>* balancers = nullptr;
    void OnFrame() override {
        for (auto& b : *balancers) b.Update();
    }
};

TEST(FrameLoadBalancer, SlotsCycleOverTheSpanAndEachOwnerRunsOncePerSpan) {
    test::TestWorld tw;
    // The counter is static and lasts across tests, so the expected slots hold only from a known
    // start.
    FrameLoadBalancer<TowerSlot>::Current = 0;  // a fresh start of the process
    // Created at full size because the balancers keep pointers to the targets; growing the vector
    // later would move them.
    std::vector<CountingTarget> targets(16);
    std::vector<FrameLoadBalancer<TowerSlot>> balancers;
    for (auto& t : targets) balancers.emplace_back(&t, 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(balancers[static_cast<size_t>(i)].slot(), i);
    // Sixteen balancers over a span of 15 take slots 0 to 14, and the last wraps round to 0.
    EXPECT_EQ(balancers[15].slot(), 0);

    auto* owners = GameObject::Create("Owners")->AddComponent<BalancerOwners>();
    owners->balancers = &balancers;
    // Three full spans, so each target runs three times whatever its slot and whichever frame
    // number the world starts from.
    tw.Frames(45);
    EXPECT_EQ(targets[0].frames, targets[15].frames) << "same slot, same frames";
    for (size_t i = 0; i < 15; ++i) {
        ASSERT_EQ(targets[i].frames.size(), 3u) << "once every 15 frames";
        // A target runs in the frames whose number modulo the span equals its slot: slot 4 in
        // frames 4, 19 and 34.
        EXPECT_EQ(targets[i].frames[0] % 15, static_cast<int64_t>(i));
    }

    // The counter is never reset: a later balancer (another scene) continues it.
    CountingTarget late;
    FrameLoadBalancer<TowerSlot> next(&late, 15);
    // Sixteen balancers have moved the counter past one full span, so the next slot is 1, not 0.
    EXPECT_EQ(next.slot(), 1);
    // Each target type keeps its own counter.
    FrameLoadBalancer<EnemyUnit>::Current = 0;
    FrameLoadBalancer<EnemyUnit> enemy(&late, 4);
    EXPECT_EQ(enemy.slot(), 0);
}

TEST(FrameLoadBalancer, RunsInTheFirstUpdateWhenTheFrameIsItsSlotAndGuardsASpanBelowOne) {
    test::TestWorld tw;
    // Gives the balancer slot 2 of 4. After two frames the frame number is 2 as well, so its very
    // first Update must already run the target instead of waiting for a whole span.
    FrameLoadBalancer<EnemyUnit>::Current = 2;
    CountingTarget target;
    FrameLoadBalancer<EnemyUnit> balancer(&target, 4);
    tw.Frames(2);  // frame count 2 now
    balancer.Update();
    EXPECT_EQ(target.frames, std::vector<int64_t>{2});

    // A span of 0 would leave nothing to divide the frame number by. It is logged and raised to 1,
    // which means a run in every frame.
    tw.log().ExpectError("frame span 0 is below 1");
    CountingTarget every;
    FrameLoadBalancer<EnemyUnit> bad(&every, 0);
    EXPECT_EQ(bad.frameSpan(), 1);
    bad.Update();
    tw.Frame();
    bad.Update();
    EXPECT_EQ(every.frames.size(), 2u);
}

// ------------------------------------------------------------------ followers

TEST(TransformFollowers, RelativeFollowerKeepsTheOffsetCapturedWhenTheOtherIsSet) {
    test::TestWorld tw;
    GameObject* leader = GameObject::Create("Leader");
    GameObject* follower = GameObject::Create("Follower");
    follower->transform().SetPosition({1, 0, 2});
    auto* sync = follower->AddComponent<RelativeTransformSynchronizer>();
    EXPECT_FALSE(sync->enabled()) << "created with nothing to follow";

    // The leader is still at the origin and unturned, so the captured offset is the follower's own
    // position, (1, 0, 2). Moving the leader before this call would give another offset.
    sync->SetOther(&leader->transform());
    EXPECT_TRUE(sync->enabled());
    leader->transform().SetPosition({10, 0, 0});
    leader->transform().SetRotation(engine::Euler(0, 90, 0));
    tw.Frame();
    // (1, 0, 2) in the leader's frame, turned 90 degrees about up: +Z becomes +X.
    ExpectVec(follower->transform().position(), {12, 0, -1});
    ExpectVec(follower->transform().forward(), {1, 0, 0});

    // Passing null disables the follower and leaves it where it stands; moving the leader
    // afterwards has no effect on it.
    sync->SetOther(nullptr);
    EXPECT_FALSE(sync->enabled());
    leader->transform().SetPosition({0, 0, 0});
    tw.Frame();
    ExpectVec(follower->transform().position(), {12, 0, -1});

    // Set again: a fresh offset from where things stand now.
    sync->SetOther(&leader->transform());
    EXPECT_TRUE(sync->enabled());
    // Only the height changes, from 0 to 5, and the follower rises by just that. An offset left
    // over from the first time would have made it jump.
    leader->transform().SetPosition({0, 5, 0});
    tw.Frame();
    ExpectVec(follower->transform().position(), {12, 5, -1});
}

// Records where the follower stands when behaviours run, to show when the fixed follower moved it.
struct PositionProbe : engine::Behaviour {
    // Must be set before the first frame, since OnFrame reads through it without a check.
    engine::Transform* watched = nullptr;
    std::vector<float> atFrame;
    void OnFrame() override { atFrame.push_back(watched->position().x); }
};

TEST(TransformFollowers, FixedFollowerMovesAtOnceAndAfterEveryPhysicsStepWhileEnabled) {
    test::TestWorld tw;
    // As long as a default frame of the test world, so that each frame brings a physics step.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject* leader = GameObject::Create("Leader");
    GameObject* follower = GameObject::Create("Stuck");
    auto* sync = follower->AddComponent<RelativeTransformSynchronizerFixed>();
    auto* probe = GameObject::Create("Probe")->AddComponent<PositionProbe>();
    probe->watched = &follower->transform();

    sync->SetOther(&leader->transform());
    // Both objects stood at the origin when the offset was taken, so the follower's x simply
    // equals the leader's.
    leader->transform().SetPosition({3, 0, 0});
    tw.Frame();
    EXPECT_EQ(probe->atFrame.back(), 3.0f) << "moved after the physics step, before the frame hooks";

    sync->SetEnabled(false);
    leader->transform().SetPosition({7, 0, 0});
    tw.Frames(3);
    EXPECT_EQ(probe->atFrame.back(), 3.0f) << "a disabled follower's routine is stopped";
    sync->SetEnabled(true);
    // No frame has run since the enable, so the follower was moved by the call itself and not by
    // the next physics step.
    EXPECT_EQ(follower->transform().position().x, 7.0f) << "enabling follows at once";
}

TEST(TransformFollowers, SimpleFollowerCopiesEachPhysicsStep) {
    test::TestWorld tw;
    GameObject* leader = GameObject::Create("Leader");
    auto* sync = GameObject::Create("Copy")->AddComponent<SimpleTransformSynchronizer>();
    // With this off the copy takes the position alone. The leader's turn of 45 degrees must not
    // show, and forward stays +Z.
    sync->synchronizeRotation = false;
    tw.Frames(2);  // idle without a source
    sync->other = &leader->transform();
    leader->transform().SetPosition({1, 2, 3});
    leader->transform().SetRotation(engine::Euler(0, 45, 0));
    // The length of the physics step is not set here, so two frames leave room for at least one
    // step to copy the position.
    tw.Frames(2);
    ExpectVec(sync->transform().position(), {1, 2, 3});
    ExpectVec(sync->transform().forward(), {0, 0, 1});
}

// ------------------------------------------------------------------ rotation keepers, spinner, tracker

TEST(RotationKeepers, HeldAxesStayAndOthersFollow) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Barrel");
    auto* keep = go->AddComponent<KeepRotation>();
    go->transform().SetEulerAngles({0, 30, 0});
    // Choosing the space also captures the current rotation as the one to hold, so the barrel has
    // to be turned before this call.
    keep->SetSpace(engine::Space::World);
    ExpectVec(keep->rotation, {0, 30, 0});
    // Only y stays held. Of the new angles (20, 80, 0) the 20 is kept as set, while 80 is pulled
    // back to 30.
    keep->x = keep->z = false;
    go->transform().SetEulerAngles({20, 80, 0});
    tw.Frame();
    ExpectVec(go->transform().eulerAngles(), {20, 30, 0}, 1e-3f);

    GameObject* zero = GameObject::Create("Level");
    zero->transform().SetEulerAngles({10, 20, 30});
    zero->AddComponent<KeepZeroWorldSpaceRotation>();
    auto* world = GameObject::Create("Fixed")->AddComponent<KeepWorldSpaceRotation>();
    // Read before the turn: the component holds the rotation its object had when it was added.
    const auto start = world->transform().rotation();
    world->transform().Rotate({0, 90, 0});
    tw.Frame();
    // A w of 1 in a unit quaternion means no rotation at all, so this single number covers the
    // three axes. A turn of 90 degrees left in place would read about 0.71.
    EXPECT_FLOAT_EQ(zero->transform().rotation().w, 1.0f);
    EXPECT_FLOAT_EQ(world->transform().rotation().w, start.w);
}

TEST(RotateAroundRandomAxis, SpinsAtTheScaledSpeedAndNeverAboutAZeroAxis) {
    test::TestWorld tw;
    // The axis is drawn at random, so a fixed seed gives the same one in each run.
    engine::Random::InitState(3);
    GameObject* rock = GameObject::Create("Rock");
    auto* spin = rock->AddComponent<RotateAroundRandomAxis>();
    EXPECT_NEAR(glm::length(spin->rotationAxis()), 1.0f, 1e-5f);
    spin->SetRotationSpeedMultiplier(0.5f);
    tw.Frame();
    EXPECT_FLOAT_EQ(spin->rotationSpeed(), 75.0f);
    // The angle of a unit quaternion is twice the arc cosine of w. The absolute value is taken
    // because q and -q are the same rotation, and the cap at 1 keeps a rounding error from turning
    // into NaN. One frame at 75 degrees per second is 1.25 degrees.
    EXPECT_NEAR(glm::degrees(2.0f * std::acos(std::fmin(1.0f, std::fabs(rock->transform().rotation().w)))),
                75.0f / 60.0f, 1e-2f);

    GameObject* flat = GameObject::Create("Flat");
    auto* none = flat->AddComponent<RotateAroundRandomAxis>();
    // With the three components off, the axis has no length, and normalising it would fill the
    // rotation with NaN. The object must stay unrotated instead.
    none->_x = none->_y = none->_z = false;
    none->OnCreate();  // pick the axis again with every component switched off
    tw.Frames(3);
    const auto q = flat->transform().rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x));
    EXPECT_FLOAT_EQ(q.w, 1.0f);
}

TEST(RotationTracker, AngularVelocityFromTheLastStepAndZeroWhilePaused) {
    test::TestWorld tw;
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject* go = GameObject::Create("Turret");
    auto* tracker = go->AddComponent<RotationTracker>();
    tw.Frame();
    // A first reading with nothing turned yet must be zero, not a jump from some default rotation.
    ExpectVec(tracker->angularVelocity(), {0, 0, 0});

    go->transform().Rotate({0, 1, 0}, 1.0f, engine::Space::World);  // one degree before the next step
    // One degree within a step of a sixtieth of a second is 60 degrees per second about y.
    tw.Frame();
    ExpectVec(tracker->angularVelocity(), {0, 60, 0}, 1e-1f);

    // The object does turn here, but with the time scale at 0 no game time passes to measure it
    // over, so the velocity reads zero.
    go->transform().Rotate({0, 1, 0}, 1.0f, engine::Space::World);
    engine::Time::SetTimeScale(0.0f);
    tw.Frame();
    ExpectVec(tracker->angularVelocity(), {0, 0, 0});
    engine::Time::SetTimeScale(1.0f);

    // A steady 60 degrees per second reads as such also when frames run faster than physics
    // steps: the last step's turn is measured over that step, not over the shorter frame.
    for (const double frame : {1.0 / 120.0, 1.0 / 60.0}) {
        SCOPED_TRACE(frame);
        for (int i = 0; i < 8; ++i) {
            // At 120 frames per second this is half a degree a frame and one degree per physics
            // step. Dividing that degree by the frame's length instead of the step's would read
            // 120.
            go->transform().Rotate({0, 1, 0}, static_cast<float>(60.0 * frame), engine::Space::World);
            tw.Frame(frame);
        }
        ExpectVec(tracker->angularVelocity(), {0, 60, 0}, 0.5f);
    }
}

// ------------------------------------------------------------------ lifetimes

struct FakeProjectile : engine::Behaviour, IExplodingProjectile {
    int explosions = 0;
    // Noted at the moment of the explosion, since by the time a test can look the object is
    // already inactive.
    bool activeWhenExploding = false;
    void Explode() override {
        ++explosions;
        activeWhenExploding = gameObject().activeSelf();
    }
};

TEST(DeactivateAfterTime, LifetimeInGameTimeRestartedOnEveryEnable) {
    test::TestWorld tw;
    GameObject* shell = GameObject::Create("Shell");
    auto* projectile = shell->AddComponent<FakeProjectile>();
    // The timer is added while the object is inactive, so its two fields can be set before the
    // activation that starts the countdown from them.
    shell->SetActive(false);
    auto* timer = shell->AddComponent<DeactivateAfterTime>();
    timer->seconds = 0.5f;
    timer->delta = 0.0f;
    shell->SetActive(true);
    // The type is worked out from the object's other components, which is why the projectile is
    // added before the timer.
    EXPECT_EQ(timer->_objectType, DeactivateAfterTime::ObjectType::Projectile);

    // 29 frames are about 0.483 seconds, just short of the half second. The hundred paused frames
    // that follow must add nothing to that.
    tw.Frames(29);
    EXPECT_TRUE(shell->activeSelf());
    engine::Time::SetTimeScale(0.0f);
    tw.Frames(100);
    EXPECT_TRUE(shell->activeSelf()) << "stands still while paused";
    engine::Time::SetTimeScale(1.0f);
    tw.Frames(2);  // 0.5 s of game time falls on frame 30, give or take float rounding
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(projectile->explosions, 1);
    EXPECT_TRUE(projectile->activeWhenExploding) << "explodes before it is deactivated";

    shell->SetActive(true);  // reused from a pool
    EXPECT_NEAR(timer->timeLeft(), 0.5f, 1e-6f);
    // 32 frames are about 0.53 seconds, enough to run down a full half second. The second
    // explosion shows that the timer works again after reuse.
    tw.Frames(32);
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(projectile->explosions, 2);

    timer->seconds = 5.0f;
    timer->delta = 0.5f;
    // The time left is drawn anew at each activation, within delta of seconds: 4.5 to 5.5. Fifty
    // draws make a value outside that range likely to show.
    for (int i = 0; i < 50; ++i) {
        shell->SetActive(false);
        shell->SetActive(true);
        EXPECT_GE(timer->timeLeft(), 4.5f);
        EXPECT_LE(timer->timeLeft(), 5.5f);
    }
}

TEST(SceneObjectUtilities, OneFrameObjectsPersistenceAndPresentation) {
    test::TestWorld tw;
    GameObject* flash = GameObject::Create("Flash");
    // Inactive while the component is added, so that its first frame is the one after the
    // activation below.
    flash->SetActive(false);
    flash->AddComponent<DisableAfterFirstFrame>();
    flash->SetActive(true);
    EXPECT_TRUE(flash->activeSelf());
    tw.Frame();
    EXPECT_FALSE(flash->activeSelf()) << "deactivated once its first frame is over";
    flash->SetActive(true);
    tw.Frames(3);
    EXPECT_TRUE(flash->activeSelf()) << "deactivated once only";

    GameObject* pools = GameObject::Create("ObjectPools");
    pools->AddComponent<DontDestroy>();
    EXPECT_EQ(pools->scene().handle(), tw.world().keptScene());

    // A type local to the test: its bare name is what must appear in brackets, without the
    // function around it.
    struct Checkpoint : PersistentObjectBase {};
    auto* a = GameObject::Create("A")->AddComponent<Checkpoint>();
    auto* b = GameObject::Create("B")->AddComponent<Checkpoint>();
    EXPECT_EQ(PersistentObjectBase::GetPersistentObjectArrayPresentation({}), "");
    EXPECT_EQ(PersistentObjectBase::GetPersistentObjectArrayPresentation({a}), "A (Checkpoint)");
    // The line break stands between entries only, with none after the last.
    EXPECT_EQ(PersistentObjectBase::GetPersistentObjectArrayPresentation({a, b}),
              "A (Checkpoint)\nB (Checkpoint)");
}

}  // namespace
