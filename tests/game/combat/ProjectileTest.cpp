#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Explosion.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/Gun.h"
#include "game/combat/Projectile.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/combat/CombatRange.h"

using test::StepRecorder;

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

/// A range with a tower whose gun fires one projectile of `projectile` per press, straight
/// along +Z from a muzzle at the origin, with the launch impulse `force` (1 kg shells).
struct Swept : ::testing::Test, test::CombatRange {
    GameObject* tower = nullptr;
    FireProjectileAbility* ability = nullptr;

    Swept() {
        cw.Write("config/RangeCannon.json",
                 R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 1}})");
        // The shipped shell with a recorder before its projectile.
        cw.Write("templates/TracedShell.json",
                 R"({"name": "TracedShell", "layer": "Fast Moving", "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.05},
            {"type": "FastNarrowVirtualCollider"},
            {"type": "StepRecorder"},
            {"type": "Projectile", "explosionTemplate": {"template": "SmallExplosion"}, "maxRicochetCount": 0}]})");
        cw.Write("templates/PointBlast.json", R"({"name": "PointBlast", "layer": "Explosion", "components": [
            {"type": "Explosion", "explosionGfx": {"template": "BlastFx"}, "damage": 5, "radius": 0.5,
             "explosionForce": 0}]})");
        cw.Write("templates/WallShell.json", R"({"name": "WallShell", "layer": "Fast Moving", "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.05},
            {"type": "FastNarrowVirtualCollider"},
            {"type": "StepRecorder"},
            {"type": "Projectile", "explosionTemplate": {"template": "PointBlast"}, "ricochetChance": 0}]})");
    }

    void Arm(const std::string& projectile, float force, const Vector3& muzzleAt = Vector3(0.0f)) {
        const std::string name = "Tower" + std::to_string(++_towers);
        WriteTower(name, R"({"type": "Gun", "_gunType": "BasePrimary"})",
                   R"({"type": "FireProjectileAbility", "_config": {"asset": "RangeCannon"},
                       "_barrels": [{"ref": ")" +
                       name + R"(/Slot/Gun/Muzzle"}],
                       "projectile": {"template": ")" +
                       projectile + R"("}, "shootForce": )" + std::to_string(force) +
                       R"(, "gunfireGfx": {"template": "MuzzleFlash"}})",
                   {"Muzzle"});
        tower = Spawn(name);
        ASSERT_NE(tower, nullptr);
        tower->transform().Find("Slot/Gun/Muzzle")->SetPosition(muzzleAt);
        ability = tower->transform().Find("Slot/Gun")->gameObject().GetComponent<FireProjectileAbility>();
        ASSERT_NE(ability, nullptr);
    }
    /// One press: the salvo leaves in this frame; returns its projectile.
    Projectile* Shoot(ControllerType who = ControllerType::Player) {
        ability->ZeroOutCooldowns();
        ability->Activate(who);
        Frame();
        ability->Deactivate();
        return ability->projectiles().empty() ? nullptr : ability->projectiles().back().get();
    }
    /// Where the explosion effects of `explosion` play now.
    std::vector<Vector3> Blasts() {
        std::vector<Vector3> at;
        ObjectPool* pool = ObjectPoolManager::instance().Find(typeid(Explosion), Template("BlastFx"));
        if (!pool) return at;
        for (const auto& o : pool->pooledObjects())
            if (o && o->activeSelf()) at.push_back(o->transform().position());
        return at;
    }

private:
    int _towers = 0;
};

engine::Collider* ColliderOf(GameObject* go) {
    return go->GetComponent<engine::Collider>();
}

// A 2 cm box 30 m down range: at every speed the shell stops at its front face and explodes
// there with the gun's type and the player's shot id.
TEST_F(Swept, FastShellsHitAThinBoxAtItsFrontFaceWithGunTypeAndShotId) {
    GameObject* target = Box("Target", {0, 0, 30}, Vector3(0.02f), "Enemy", 100.0f);
    std::vector<std::optional<GunType>> guns;
    target->GetComponent<Health>()->onCurrentHealthChanged().AddListener(
        [&](HealthOffsetInfo info) { guns.push_back(info.gun); });
    for (float speed : {200.0f, 1000.0f, 3000.0f}) {
        SCOPED_TRACE(speed);
        StepRecorder::steps.clear();
        guns.clear();
        Arm("TracedShell", speed);
        Projectile* shell = Shoot();
        ASSERT_NE(shell, nullptr);
        EXPECT_GE(shell->fireBufferIndex(), 0) << "a player's shot";
        for (int i = 0; i < 60 && shell->gameObject().activeSelf(); ++i) Frame();
        EXPECT_FALSE(shell->gameObject().activeSelf()) << "exploded and back in its pool";
        ASSERT_EQ(StepRecorder::steps.size(), 1u);
        const auto& step = StepRecorder::steps[0];
        EXPECT_EQ(step.colliders, std::vector<std::string>{"Target"});
        EXPECT_NEAR(step.firstPoint.z, 29.99f, 1e-3f);
        EXPECT_NEAR(step.bodyAt.z, 29.97f, 1e-3f) << "placed just before the face";
        const auto blasts = Blasts();
        ASSERT_FALSE(blasts.empty());
        EXPECT_NEAR(blasts.back().z, 29.99f, 1e-3f);
        ASSERT_EQ(guns.size(), 1u);
        EXPECT_EQ(guns[0], GunType::BasePrimary);
        engine::Destroy(tower);
        Frame();
    }
    EXPECT_FLOAT_EQ(target->GetComponent<Health>()->currentHealth(), 85.0f) << "5 for each direct hit";
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 1.0f) << "three shots, each a hit";
}

TEST_F(Swept, AShellThatMeetsNothingFliesOn) {
    Arm("TracedShell", 500.0f);
    Projectile* shell = Shoot();
    Frames(20);
    EXPECT_TRUE(shell->gameObject().activeSelf());
    EXPECT_TRUE(StepRecorder::steps.empty());
    EXPECT_GT(shell->transform().position().z, 100.0f);
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 0.0f);
}

// Wall and target crossed in one step: only the wall, the nearer, stops and reacts.
TEST_F(Swept, ACrossingOfAWallAndATargetBehindItReactsToTheWallOnly) {
    Box("Wall", {0, 0, 20}, {4, 4, 0.01f}, "Obstacle");
    GameObject* target = Box("Target", {0, 0, 21}, Vector3(0.5f), "Enemy", 10.0f);
    target->SetActive(false);
    auto* body = target->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    target->SetActive(true);
    Arm("WallShell", 3000.0f);  // 50 m a physics step
    Projectile* shell = Shoot();
    Frames(3);
    EXPECT_FALSE(shell->gameObject().activeSelf());
    ASSERT_EQ(StepRecorder::steps.size(), 1u);
    EXPECT_EQ(StepRecorder::steps[0].colliders, (std::vector<std::string>{"Wall", "Target"}));
    EXPECT_NEAR(StepRecorder::steps[0].bodyAt.z, 20.0f - 0.005f - 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(target->GetComponent<Health>()->currentHealth(), 10.0f);
    EXPECT_EQ(body->velocity(), Vector3(0.0f)) << "nothing behind the wall is pushed";
}

// Inside a block without moving: the tiny sphere finds it, with no surface and no direction;
// the shell explodes where it stands.
TEST_F(Swept, AStepOfLengthZeroExplodesInPlaceWithoutANormal) {
    GameObject* block = Box("Block", {0, 0, 0}, Vector3(2.0f), "Enemy", 10.0f);
    cw.tw().log().ExpectError("'shootForce' is not above 0");  // the gun cannot lead without a speed
    Arm("TracedShell", 0.0f, {0, 0, 0.5f});
    Projectile* shell = Shoot();
    Frames(2);
    EXPECT_FALSE(shell->gameObject().activeSelf());
    ASSERT_EQ(StepRecorder::steps.size(), 1u);
    const auto& step = StepRecorder::steps[0];
    EXPECT_EQ(step.colliders, std::vector<std::string>{"Block"});
    EXPECT_FALSE(step.firstHasNormal);
    EXPECT_FALSE(step.firstHasDirection);
    EXPECT_EQ(step.bodyAt, Vector3(0, 0, 0.5f)) << "not moved";
    EXPECT_FLOAT_EQ(block->GetComponent<Health>()->currentHealth(), 5.0f) << "the direct-impact collider";
}

// The ignored collider is flown through; once the shell is back in its pool, and reused, it
// is ignored no more.
TEST_F(Swept, TheIgnoredColliderIsSkippedUntilThePoolReturn) {
    GameObject* near = Box("Near", {0, 0, 10}, Vector3(1.0f), "Enemy", 100.0f);
    GameObject* far = Box("Far", {0, 0, 25}, Vector3(1.0f), "Enemy", 100.0f);
    Arm("TracedShell", 200.0f);
    Projectile* shell = Shoot();
    shell->fastNarrowVirtualCollider()->SetIgnoredCollider(ColliderOf(near));
    for (int i = 0; i < 60 && shell->gameObject().activeSelf(); ++i) Frame();
    ASSERT_EQ(StepRecorder::steps.size(), 1u);
    EXPECT_EQ(StepRecorder::steps[0].colliders, std::vector<std::string>{"Far"});
    EXPECT_EQ(shell->fastNarrowVirtualCollider()->ignoredCollider(), nullptr);

    Projectile* again = Shoot();
    EXPECT_EQ(again, shell) << "the pool hands the same shell out";
    for (int i = 0; i < 60 && again->gameObject().activeSelf(); ++i) Frame();
    ASSERT_EQ(StepRecorder::steps.size(), 2u);
    EXPECT_EQ(StepRecorder::steps[1].colliders, std::vector<std::string>{"Near"});
    EXPECT_FLOAT_EQ(near->GetComponent<Health>()->currentHealth(), 95.0f);
    EXPECT_FLOAT_EQ(far->GetComponent<Health>()->currentHealth(), 95.0f);
}

// A reused shell starts its first segment at the muzzle, not at the pool's parking place:
// a floor between the two is never crossed.
TEST_F(Swept, AReusedShellsFirstSweepStartsAtTheMuzzle) {
    Box("Floor", {0, -500, 0}, {50, 1, 50}, "Terrain");
    Box("Target", {0, 0, 20}, Vector3(1.0f), "Enemy", 100.0f);
    Arm("TracedShell", 400.0f);
    Projectile* shell = Shoot();
    for (int i = 0; i < 30 && shell->gameObject().activeSelf(); ++i) Frame();
    ASSERT_FALSE(shell->gameObject().activeSelf());
    EXPECT_EQ(shell->transform().position(), ObjectPool::DefaultPosition);

    Projectile* again = Shoot();
    ASSERT_EQ(again, shell);
    EXPECT_EQ(again->fastNarrowVirtualCollider()->previousPosition(), Vector3(0.0f));
    for (int i = 0; i < 30 && again->gameObject().activeSelf(); ++i) Frame();
    ASSERT_EQ(StepRecorder::steps.size(), 2u);
    EXPECT_EQ(StepRecorder::steps[1].colliders, std::vector<std::string>{"Target"});
}

// The ricochet rule, one crossing at a time, on a shell heading +Z at 100 m/s into a wall
// facing it; the draw is the generator's next value, seeded so each row knows it.
TEST_F(Swept, RicochetRuleTable) {
    GameObject* wall = Box("Wall", {0, 0, 20}, {4, 4, 0.01f}, "Obstacle");
    GameObject* water = Box("Water", {0, 0, 40}, {4, 4, 0.01f}, "Water");
    struct Row {
        const char* name;
        float angle;   ///< degrees from head-on
        float chance;  ///< -1: just below the draw, -2: just above it
        int earlierRicochets;
        GameObject* surface;
        bool normal;
        float minAngle;
        bool ricochet;
    };
    const Row rows[] = {
        {"80 degrees against 75, drawn below", 80, -1, 0, wall, true, 75, true},
        {"60 degrees against 75", 60, -1, 0, wall, true, 75, false},
        {"80 degrees, drawn above the chance", 80, -2, 0, wall, true, 75, false},
        {"the count limit", 80, -1, 1, wall, true, 75, false},
        {"chance 1 head-on past the limit", 0, 1, 3, wall, true, 75, true},
        {"water never", 85, 1, 0, water, true, 75, false},
        {"no normal, with -1", 0, 0.99f, 0, wall, false, -1, false},
    };
    auto* shellTemplate = Template("WallShell");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* go =
            ObjectPoolManager::Get(typeid(Swept), shellTemplate, {0, 0, 19}, engine::Quaternion(1, 0, 0, 0));
        auto* shell = go->GetComponent<Projectile>();
        auto* body = go->GetComponent<engine::Rigidbody>();
        shell->minRicochetAngle = row.minAngle;
        shell->maxRicochetCount = 1;
        const float a = row.angle * engine::Mathf::Deg2Rad;
        CollisionEx crossing;
        crossing.collider = ColliderOf(row.surface);
        crossing.transform = &row.surface->transform();
        crossing.point = {0, 0, 19.995f};
        if (row.normal) crossing.normal = Vector3(0, 0, -1);
        crossing.direction = Vector3(std::sin(a), 0, std::cos(a));
        for (int i = 0; i < row.earlierRicochets; ++i) {
            shell->ricochetChance = 1.0f;
            body->SetVelocity(Vector3(0, 0, 100));
            crossing.normal = Vector3(0, 0, -1);
            shell->HandleCollisions(&crossing, 1);
        }
        if (!row.normal) crossing.normal.reset();
        body->SetVelocity(Vector3(std::sin(a), 0, std::cos(a)) * 100.0f);
        engine::Random::InitState(77);
        const float draw = engine::Random::value();
        engine::Random::InitState(77);
        shell->ricochetChance = row.chance == -1   ? draw + 0.01f
                                : row.chance == -2 ? draw - 0.01f
                                                   : row.chance;
        shell->HandleCollisions(&crossing, 1);
        EXPECT_EQ(shell->gameObject().activeSelf(), row.ricochet) << "a hit explodes the shell";
        if (row.ricochet) {
            EXPECT_EQ(shell->ricochetCount(), row.earlierRicochets + 1);
            EXPECT_LT(body->velocity().z, 0.0f);
            EXPECT_TRUE(body->useGravity());
            go->SetActive(false);
        }
        EXPECT_FALSE(std::isnan(body->velocity().x));
    }
}

// A real ricochet: the shell is put before the surface, falls from then on, stops turning to
// its velocity, and its next segment starts where it was put.
TEST_F(Swept, ARicochetFallsStopsTurningAndSweepsOnFromBeforeTheSurface) {
    Box("Wall", {0, 0, 20}, {40, 40, 0.01f}, "Obstacle");
    Arm("WallShell", 1000.0f);
    Projectile* shell = Shoot();
    shell->ricochetChance = 1.0f;
    shell->maxRicochetCount = 1;
    auto* body = shell->rigidbody();
    for (int i = 0; i < 30 && StepRecorder::steps.empty(); ++i) Frame();
    ASSERT_EQ(StepRecorder::steps.size(), 1u);
    EXPECT_TRUE(shell->gameObject().activeSelf());
    EXPECT_EQ(shell->ricochetCount(), 1);
    EXPECT_TRUE(body->useGravity());
    EXPECT_NEAR(StepRecorder::steps[0].bodyAt.z, 19.975f, 1e-3f);
    Frames(10);
    EXPECT_LT(body->position().z, 19.975f) << "flying back";
    EXPECT_EQ(StepRecorder::steps.size(), 1u) << "the wall is not met again from behind";
    const Vector3 heading = body->rotation() * Vector3(0, 0, 1);
    EXPECT_GT(engine::Angle(heading, body->velocity()), 1.0f) << "no longer turned to its velocity";
}

// Kills are booked for the firing gun's type, whoever fires: an AI tower's shot counts for
// its gun (and not for accuracy); a shell that no ability fired counts for none.
TEST_F(Swept, AKillCountsForTheGunTypeOfTheAbilityThatFiredTheShell) {
    GameObject* first = Box("First", {0, 0, 10}, Vector3(1.0f), "Enemy", 5.0f);
    Arm("TracedShell", 300.0f);
    Projectile* shell = Shoot(ControllerType::AI);
    EXPECT_EQ(shell->fireBufferIndex(), -1);
    for (int i = 0; i < 30 && shell->gameObject().activeSelf(); ++i) Frame();
    EXPECT_FALSE(first->GetComponent<Health>()->isAlive());
    EXPECT_EQ(statistics().gunKills.GetGunKillsByGunType(GunType::BasePrimary), 1u);
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 0.0f) << "no player shot";

    GameObject* second = Box("Second", {10, 0, 10}, Vector3(1.0f), "Enemy", 5.0f);
    GameObject* payload =
        ObjectPoolManager::Get(typeid(Swept), Template("Shell"), {10, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    payload->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 300});
    for (int i = 0; i < 30 && payload->activeSelf(); ++i) Frame();
    EXPECT_FALSE(second->GetComponent<Health>()->isAlive());
    EXPECT_EQ(statistics().gunKills.gunKillsTotal(), 1u) << "no gun, no count";
}

}  // namespace
