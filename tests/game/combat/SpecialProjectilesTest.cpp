/*
 * Checks what sets four projectiles apart: a mortar shell's steering, a grenade's bounces and
 * fuse, a spear's sticking and delayed blast, and an energy ball's pull. Make puts each one in
 * flight, and the tests then either run frames or hand a hand-made collision straight to a step
 * that a probe has opened, without waiting for a real impact. Results are read from the rigid
 * body's velocity and from the object's active flag: a projectile that has exploded is switched
 * off rather than destroyed, so it can still be examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/combat/EnergyBall.h"
#include "game/combat/Grenade.h"
#include "game/combat/Health.h"
#include "game/combat/MortarShell.h"
#include "game/combat/SpearMissile.h"
#include "tests/game/combat/CombatRange.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Probes open the protected steps the swept test would call.
struct GrenadeProbe : Grenade {
    using Grenade::CanRicochet;
    using Grenade::OnRicochet;
};
struct SpearProbe : SpearMissile {
    using SpearMissile::OnHit;
};

/// Free-flying bodies in the firing range: no gravity unless asked, nothing in the way.
struct Special : ::testing::Test, test::CombatRange {
    std::unique_ptr<engine::Mesh> cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);

    template <typename T>
    T* Make(const char* name, const Vector3& at, const Vector3& velocity, bool gravity = false,
            const engine::Quaternion& rotation = engine::QuaternionIdentity()) {
        GameObject* go = GameObject::Create(name);
        // Kept inactive while it is put together, so the projectile first becomes active with its
        // position, rotation and body in place.
        go->SetActive(false);
        go->transform().SetPosition(at);
        go->transform().SetRotation(rotation);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(gravity);
        // Added after the body and its gravity setting, which the energy ball test relies on: the
        // ball has to find gravity switched on in order to refuse it.
        T* p = go->AddComponent<T>();
        go->SetActive(true);
        // Set last, so whatever the projectile does on becoming active comes before the launch
        // velocity.
        body->SetVelocity(velocity);
        return p;
    }
    engine::Rigidbody& Body(Projectile* p) { return *p->rigidbody(); }
};

TEST_F(Special, AMortarShellBendsOnlyWhileFallingAboveItsTarget) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0, 0, 100});
    struct Case {
        const char* what;
        Vector3 at, velocity;
        bool turns;
    };
    // The target is at height 0. Only the middle shell meets both conditions, sinking and still
    // above it; in half a second it drops about 5 from 50, so it stays above throughout.
    const Case cases[] = {
        {"rising", {0, 50, 0}, {0, 10, 40}, false},
        {"falling above", {20, 50, 0}, {0, -10, 40}, true},
        {"falling below", {20, -5, 0}, {0, -10, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* shell = Make<MortarShell>("Shell", c.at, c.velocity);
        shell->target = &target->transform();
        // A zero offset is not the same as none: the field is optional, and a shell shot without
        // one logs an error.
        shell->offset = engine::Vector2(0.0f, 0.0f);
        const Vector3 before = Body(shell).velocity();
        Frames(30);
        const Vector3 after = Body(shell).velocity();
        // With gravity off nothing else changes the speed, so steering may only rotate the
        // velocity, not lengthen or shorten it.
        EXPECT_NEAR(glm::length(after), glm::length(before), 1e-3f) << "its speed kept";
        const float turned = engine::Angle(before, after);
        if (c.turns) {
            EXPECT_GT(turned, 1.0f);
            // 30 frames at 1/60 s are half a second, so the limit comes to 5 degrees.
            EXPECT_LE(turned, 10.0f * 30 * kStep + 0.01f) << "at most 10 degrees a second";
            // Toward the target: the sideways error shrinks.
            EXPECT_LT(after.x, 0.0f);
        } else {
            EXPECT_LT(turned, 0.01f);
        }
        // Switching the shell off has to drop target and offset, or a reused shell would start out
        // with the previous shot's aim.
        shell->gameObject().SetActive(false);
        EXPECT_EQ(shell->target.get(), nullptr) << "cleared when disabled";
        EXPECT_FALSE(shell->offset.has_value());
    }
}

TEST_F(Special, AMortarShellWithoutTargetIsLoggedAndFliesOn) {
    auto* shell = Make<MortarShell>("Shell", {0, 50, 0}, {0, -10, 40});
    cw.tw().log().ExpectError("Mortar shell 'target' not set.");
    cw.tw().log().ExpectError("Mortar shell 'offset' not set.");
    shell->OnShot(nullptr, 40.0f, 40.0f, -1);
    Frames(10);
    // Compared exactly: with no gravity and no steering, nothing should touch the velocity at all.
    EXPECT_EQ(Body(shell).velocity(), Vector3(0, -10, 40));
}

TEST_F(Special, GrenadesBounceOffWhatCannotBeHurtAndObjectivesAndBlowOnTheirFuse) {
    GameObject* ground = Box("Ground", {0, -1, 0}, {100, 1, 100}, "Terrain");
    GameObject* enemy = Box("Enemy", {0, 0, 30}, {2, 2, 2}, "Enemy", 100.0f);
    GameObject* objective = Box("Objective", {0, 0, -30}, {2, 2, 2}, "Objective", 100.0f);
    objective->tag = "Objective";
    // Gets no components of its own here, so the answer for it has to come from its parent, the
    // enemy.
    GameObject* part = GameObject::Create("Part", &enemy->transform());
    auto* grenade = Make<GrenadeProbe>("Grenade", {0, 5, 0}, {0, 0, 0}, true);
    struct Case {
        GameObject* hit;
        bool bounces;
    };
    // The objective is built like the enemy apart from size-neutral details, its layer and tag,
    // yet it has to bounce the grenade.
    for (const Case c : {Case{ground, true}, Case{enemy, false}, Case{part, false}, Case{objective, true}}) {
        SCOPED_TRACE(c.hit->name);
        EXPECT_EQ(grenade->CanRicochet(c.hit), c.bounces);
    }

    // Each bounce keeps 30 percent of the spin (the tumble it adds waits for the next step).
    Body(grenade).SetAngularVelocity({0, 0, 10});
    CollisionEx bounce;
    bounce.collider = ground->GetComponent<engine::Collider>();
    bounce.transform = &ground->transform();
    bounce.point = {0, -0.5f, 0};
    bounce.normal = Vector3(0, 1, 0);
    grenade->OnRicochet(bounce, *bounce.normal);
    // 30 percent of 10 is 3; the margin leaves room for the tumble.
    EXPECT_NEAR(Body(grenade).angularVelocity().z, 3.0f, 0.5f);

    // The fuse: 6 s of game time from the shot, bounced or not.
    grenade->OnShot(nullptr, 1.0f, 1.0f, -1);
    // The loop below gives up after 7 s, so a grenade that never blows fails the test instead of
    // hanging it.
    const float shotAt = engine::Time::time();
    while (grenade->gameObject().activeSelf() && engine::Time::time() < shotAt + 7.0f) Frame();
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    // The blast can only be noticed at a frame boundary, hence a tolerance of one and a half
    // steps.
    EXPECT_NEAR(engine::Time::time() - shotAt, 6.0f, 1.5f * kStep);
}

TEST_F(Special, ASpearSticksNoseFirstRidesAlongAndBlowsLaterButASideHitBlowsAtOnce) {
    GameObject* wall = Box("Wall", {0, 0, 20}, {10, 10, 1}, "Default");
    struct Case {
        const char* what;
        float degrees;  // between heading and travel
        bool sticks;
    };
    // Places the limit somewhere between 40 and 60 degrees without fixing its exact value.
    for (const Case c :
         {Case{"nose first", 0.0f, true}, Case{"oblique", 40.0f, true}, Case{"sideways", 60.0f, false}}) {
        SCOPED_TRACE(c.what);
        auto* spear = Make<SpearProbe>("Spear", {0, 0, 19}, {0, 0, 50});
        CollisionEx hit;
        hit.collider = wall->GetComponent<engine::Collider>();
        hit.transform = &wall->transform();
        // The wall's near face: its centre at 20 less half its thickness of 1.
        hit.point = {0, 0, 19.5f};
        hit.normal = Vector3(0, 0, -1);
        // The spear keeps facing +z and the travel direction is turned instead; only the angle
        // between them matters.
        hit.direction = engine::AngleAxis(c.degrees, Vector3(0, 1, 0)) * Vector3(0, 0, 1);
        spear->OnHit(hit);
        if (!c.sticks) {
            EXPECT_FALSE(spear->gameObject().activeSelf()) << "exploded at once";
            continue;
        }
        ASSERT_TRUE(spear->isStuck());
        EXPECT_TRUE(Body(spear).isKinematic());
        // The delay varies within 1.5 s plus or minus 0.25, so the test reads the value drawn and
        // later compares it with the time that really passed. It is the full delay, not a
        // countdown.
        EXPECT_GE(spear->explosionTimer(), 1.25f);
        EXPECT_LE(spear->explosionTimer(), 1.75f);
        // Carried along with the wall.
        const Vector3 stuckAt = spear->transform().position();
        wall->transform().SetPosition(wall->transform().position() + Vector3(3, 0, 0));
        Frame();
        EXPECT_NEAR(spear->transform().position().x, stuckAt.x + 3.0f, 1e-3f);
        // Taken one frame after the impact, which the two-step tolerance below covers. The loop's
        // 2 s cap lies beyond the longest delay of 1.75 s.
        const float stuckTime = engine::Time::time();
        while (spear->gameObject().activeSelf() && engine::Time::time() < stuckTime + 2.0f) Frame();
        EXPECT_FALSE(spear->gameObject().activeSelf());
        EXPECT_NEAR(engine::Time::time() - stuckTime, spear->explosionTimer(), 2 * kStep);
        EXPECT_FALSE(Body(spear).isKinematic()) << "reset for the pool";
        // Put back for the next case, whose hit point assumes the wall at its first position.
        wall->transform().SetPosition({0, 0, 20});
    }
}

TEST_F(Special, ASpearStuckInATargetThatGoesExplodesWhereItIs) {
    GameObject* target = Box("Target", {0, 0, 20}, {2, 2, 1}, "Enemy", 100.0f);
    auto* spear = Make<SpearProbe>("Spear", {0, 0, 19}, {0, 0, 50});
    CollisionEx hit;
    hit.collider = target->GetComponent<engine::Collider>();
    hit.transform = &target->transform();
    hit.point = {0, 0, 19.5f};
    hit.normal = Vector3(0, 0, -1);
    hit.direction = Vector3(0, 0, 1);
    spear->OnHit(hit);
    ASSERT_TRUE(spear->isStuck());
    // Removed at once, so the very next frame already finds the target gone. The spear must let go
    // of it without vanishing along with it.
    engine::DestroyImmediate(target);
    Frame();
    EXPECT_EQ(spear->stuckInto(), nullptr);
    // 120 frames are 2 s, more than the longest delay of 1.75 s.
    Frames(120);
    EXPECT_FALSE(spear->gameObject().activeSelf());
}

TEST_F(Special, AnEnergyBallIsPulledWhileHeldAndFliesStraightOnceLetGo) {
    auto* ball = Make<EnergyBall>("Ball", {0, 0, 0}, {0, 0, 20});
    ball->OnShot(nullptr, 20.0f, 20.0f, -1);
    // The ball is launched along z, so any speed along x can only come from the pull toward this
    // point.
    ball->SetTargetPoint({30, 0, 30});
    Frames(30);
    const Vector3 held = Body(ball).velocity();
    EXPECT_GT(held.x, 1.0f) << "pulled toward the point";
    // Held to its launch speed each step before the pull of that step is integrated.
    EXPECT_LE(glm::length(held), 20.0f + 200.0f * engine::Time::fixedDeltaTime() + 1e-3f)
        << "never far above its launch speed";
    // From here the velocity must stay as it was in both direction and size, since neither pull
    // nor gravity acts on the ball any more.
    ball->OnReferenceFromAbilityReleasing(nullptr);
    Frames(30);
    EXPECT_NEAR(glm::length(Body(ball).velocity() - held), 0.0f, 1e-3f);
}

TEST_F(Special, AnEnergyBallWithGravityIsLoggedAndLosesIt) {
    // Announced before Make, because creating the ball is what logs it.
    cw.tw().log().ExpectError("Gravity use on the EnergyBall's rigidbody component is not allowed.");
    auto* ball = Make<EnergyBall>("Ball", {0, 0, 0}, {0, 0, 0}, true);
    EXPECT_FALSE(Body(ball).useGravity());
}

}  // namespace
