/*
 * Places enemies and obstacles around a tower built from JSON templates and checks which target
 * its weapon slot picks and when its cannon fires. The fixture writes the config and template
 * files, spawns the tower and keeps pointers to its slot and ability. A test then moves objects,
 * runs frames so that contacts, turning and line-of-sight tests can catch up, and reads the slot's
 * target and whether the ability is active. Frame counts are therefore part of what is checked,
 * not mere waiting time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Gun.h"
#include "game/combat/Tower.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyModule.h"
#include "tests/game/combat/CombatRange.h"

using namespace game;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;


namespace {

/// A firing range with one AI tower at the origin facing +Z: a weapon slot with a 30-unit
/// trigger and a straight-shooting cannon (no gravity, launch speed 100).
struct Targeting : ::testing::Test, test::CombatRange {
    // Cannon1 is written first because the tower template names it as an asset. The pointers are
    // looked up once by path, so they are valid only while this tower exists.
    Targeting() {
        cw.Write("config/Cannon1.json", R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 1}})");
        tower = MakeTower("AiTower", "AI");
        slot = tower->transform().Find("Yaw/Pitch/Slot")->gameObject().GetComponent<CompoundGun>();
        ability = tower->transform().Find("Yaw/Pitch/Slot/Gun")->gameObject().GetComponent<FireProjectileAbility>();
        Frame();
    }

    // References inside the template are paths that begin with the object's own name, so the name
    // is spliced into each of them. This lets towers with different names and controllers be made
    // from the same text.
    GameObject* MakeTower(const std::string& name, const std::string& controller) {
        cw.Write("templates/" + name + ".json", R"({"name": ")" + name + R"(",
          "components": [{"type": "Tower", "xAxisTransform": {"ref": ")" + name + R"(/Yaw/Pitch"},
                          "yAxisTransform": {"ref": ")" + name + R"(/Yaw"}, "isPlayable": true},
                         {"type": "WeaponSelector"}],
          "children": [{"name": "Yaw", "transform": {"position": {"x": 0, "y": 1, "z": 0}}, "children": [{"name": "Pitch", "children": [
            {"name": "Slot", "layer": "PlayerSpawnedTower",
             "components": [{"type": "CompoundGun", "_controllerType": ")" + controller + R"(",
                             "_primaryGun": {"ref": ")" + name + R"(/Yaw/Pitch/Slot/Gun"}},
                            {"type": "SphereCollider", "radius": 30, "isTrigger": true},
                            {"type": "AbilityGroup", "_config": {"asset": "RangeGroup"}}],
             "children": [{"name": "Gun", "components": [
               {"type": "Gun", "_gunType": "BasePrimary", "barrels": [{}]},
               {"type": "FireProjectileAbility", "_config": {"asset": "Cannon1"},
                "_barrels": [{"ref": ")" + name + R"(/Yaw/Pitch/Slot/Gun/M0"}],
                "projectile": {"template": "Shell"}, "shootForce": 100,
                "gunfireGfx": {"template": "MuzzleFlash"}}],
               "children": [{"name": "M0", "transform": {"position": {"x": 0, "y": 0, "z": 1}}}]}]}]}]}]})");
        // Written before the spawn, since the template's AbilityGroup refers to it by name.
        cw.Write("config/RangeGroup.json", R"({"type": "AbilityGroupConfig", "fields": {"_globalCooldown": 0}})");
        return Spawn(name);
    }

    /// A standing enemy: a tagged box on the enemy layer with a health.
    GameObject* Enemy(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->tag = "Enemy";
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f));
        go->AddComponent<Health>()->maxHealth = 100.0f;
        go->AddComponent<test::StandingEnemy>()->SetEnabled(false);
        go->SetActive(true);
        return go;
    }
    /// A module of `owner`: a tagged box below it with a health.
    GameObject* Module(const char* name, GameObject& owner, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->tag = "Enemy";
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform().SetParent(&owner.transform(), false);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
        auto* body = go->AddComponent<engine::Rigidbody>();  // a module's part rides on a body of its own
        // Kinematic and free of gravity, so the module stays where the test puts it.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<Health>()->maxHealth = 10.0f;
        go->AddComponent<EnemyModule>();
        go->SetActive(true);
        return go;
    }
    // The object whose collider the slot has picked, or null without a target. It reads the
    // fixture's own slot, not that of a tower a test makes later.
    GameObject* target() {
        engine::Collider* c = slot->targetInfo().sourceCollider();
        return c ? &c->gameObject() : nullptr;
    }
    engine::Transform& yaw() { return *tower->transform().Find("Yaw"); }
    engine::Transform& pitch() { return *tower->transform().Find("Yaw/Pitch"); }

    GameObject* tower = nullptr;
    CompoundGun* slot = nullptr;
    FireProjectileAbility* ability = nullptr;
};

// Turning back 40 degrees at 45 per second takes about 0.9 s, which the frames have to cover.
TEST_F(Targeting, WithoutATargetTheSlotTurnsBackToTheFrontAndHoldsFire) {
    yaw().SetRotation(engine::Euler(0, 40, 0));
    Frames(120);  // 45 degrees per second
    EXPECT_EQ(target(), nullptr);
    EXPECT_LT(engine::Angle(yaw().forward(), Vector3(0, 0, 1)), 0.01f);
    EXPECT_FALSE(ability->isActive());
}

// The slot stands still (turn rates 0) at a chosen angle from the desired yaw; with a clear line
// 0.4 degrees fires and keeps firing, 0.6 does not.
TEST_F(Targeting, FireNeedsTheAimWithinHalfADegreeOnBothPartsAndAClearLine) {
    // Placed off to the side, so the desired yaw differs from the tower's resting direction.
    GameObject* enemy = Enemy("Enemy", {10, 1, 20});
    slot->turretDegreesPerSecond = 0.0f;
    slot->gunDegreesPerSecond = 0.0f;
    Frames(16);  // a line-of-sight test has run
    ASSERT_EQ(target(), enemy);
    ASSERT_TRUE(slot->clearLineOfSight());
    Quaternion qy, qx;
    // Yields the exact aim as a world rotation for the yaw part and a local one for the pitch
    // part, which is why they are applied below through different setters.
    Tower::DesiredRotations(pitch(), yaw(), slot->primaryGun()->GetAimPosition(slot->targetInfo()), qy, qx);
    struct Case {
        float yawOff, pitchOff;
        bool fires;
    };
    // The refusing cases come first, so no shot from an earlier case can still be active when
    // holding fire is checked. Each of them is off on one part alone, which shows that both parts
    // are tested.
    for (const Case c : {Case{0.6f, 0.0f, false}, Case{0.0f, 0.6f, false}, Case{0.4f, 0.4f, true}}) {
        SCOPED_TRACE(testing::Message() << c.yawOff << " / " << c.pitchOff);
        yaw().SetRotation(qy * engine::AngleAxis(c.yawOff, Vector3(0, 1, 0)));
        pitch().SetLocalRotation(qx * engine::AngleAxis(c.pitchOff, Vector3(1, 0, 0)));
        // Checks each frame, so a brief start or pause of fire fails the case as well.
        for (int frame = 0; frame < 20; ++frame) {
            Frame();
            ASSERT_EQ(ability->isActive(), c.fires) << "frame " << frame;
        }
    }
}

TEST_F(Targeting, AnObstacleMovedIntoTheLineStopsFireWithinFifteenFrames) {
    Enemy("Enemy", {0, 1, 20});
    Frames(240);  // turned and firing
    ASSERT_TRUE(ability->isActive());
    // Stands halfway between the tower and the enemy and is wide enough to cover the line between
    // them.
    Box("Wall", {0, 1, 10}, Vector3(4, 4, 1), "Obstacle");
    int frames = 0;
    // The limit of 30 ends the loop even if the fire does not stop.
    while (ability->isActive() && frames < 30) {
        Frame();
        ++frames;
    }
    EXPECT_LE(frames, 15);
    EXPECT_FALSE(ability->isActive());
    EXPECT_FALSE(slot->clearLineOfSight());
}

// Seen from the slot at (0, 1, 0), the enemies are about 7.1 and 21.2 units away, both inside the
// 30-unit trigger. They stand on opposite sides, so neither hides the other.
TEST_F(Targeting, TheNearerEnemyWinsWhicheverCameFirst) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        GameObject* first = Enemy(nearFirst ? "Near" : "Far", nearFirst ? Vector3(5, 1, 5) : Vector3(-15, 1, 15));
        // Gives the first enemy time to become the target before its rival appears.
        Frames(3);
        GameObject* second = Enemy(nearFirst ? "Far" : "Near", nearFirst ? Vector3(-15, 1, 15) : Vector3(5, 1, 5));
        Frames(3);
        EXPECT_EQ(target()->name, "Near");
        engine::Destroy(first);
        engine::Destroy(second);
        // Both must be gone before the next pass, or the old target would decide its result.
        Frames(2);
        EXPECT_EQ(target(), nullptr);
    }
}

// The module stands 14 units from the slot and its owner 10, so distance alone would favour the
// owner.
TEST_F(Targeting, AModuleOfTheTargetTakesOverEvenWhenFartherAndItsOwnerDoesNotTakeBack) {
    GameObject* enemy = Enemy("Enemy", {0, 1, 10});
    Frames(3);
    ASSERT_EQ(target(), enemy);
    GameObject* module = Module("Turret", *enemy, {0, 1, 14});
    Frames(3);
    EXPECT_EQ(target(), module);
    // The slot sits at (0, 1, 0), so the expected square is 14 * 14 = 196.
    EXPECT_FLOAT_EQ(slot->enemyModuleDistanceSqr(), engine::SqrMagnitude(Vector3(0, 1, 14) - slot->transform().position()));
    Frames(10);
    // Further frames let the owner's contacts come in again after the module has been picked.
    EXPECT_EQ(target(), module) << "the owner's own contacts do not take the target back";
}

// Covers both ways to lose a target. The enemy moves straight along the line of fire, so the
// direction to it stays the same throughout.
TEST_F(Targeting, LeavingTheVolumeOrDyingClearsTheTargetAndFireStops) {
    GameObject* enemy = Enemy("Enemy", {0, 1, 20});
    Frames(240);
    ASSERT_TRUE(ability->isActive());
    enemy->transform().SetPosition({0, 1, 60});  // out of the 30-unit volume
    Frames(3);
    EXPECT_EQ(target(), nullptr);
    EXPECT_FALSE(ability->isActive());

    enemy->transform().SetPosition({0, 1, 20});
    Frames(30);
    ASSERT_EQ(target(), enemy);
    // The object itself stays in the volume, so the death has to clear the target, not an exit
    // from the trigger.
    enemy->GetComponent<Health>()->Kill();
    Frame();
    EXPECT_EQ(target(), nullptr) << "cleared the frame after the death";
    EXPECT_FALSE(ability->isActive());
}

// The player's tower is not AI when it is made; handed to the AI later it must still test its
// line of sight, or it would never fire.
TEST_F(Targeting, ThePlayersTowerHandedToTheAiFires) {
    // Removes the fixture's tower so that the player's is the only one on the range. The slot and
    // ability members belong to the removed tower, so the test looks up its own.
    engine::Destroy(tower);
    GameObject* player = MakeTower("PlayerTower", "Player");
    Frame();
    auto* playerSlot = player->transform().Find("Yaw/Pitch/Slot")->gameObject().GetComponent<CompoundGun>();
    auto* playerAbility =
        player->transform().Find("Yaw/Pitch/Slot/Gun")->gameObject().GetComponent<FireProjectileAbility>();
    // A slot made for the player starts without the balancer; the handover below has to supply it.
    EXPECT_FALSE(playerSlot->hasLineOfSightBalancer());
    Enemy("Enemy", {0, 1, 20});
    Frames(60);
    EXPECT_EQ(playerSlot->targetInfo().sourceCollider(), nullptr) << "a Player slot picks no target";
    // Called on the tower, and the change has to reach the slot below it, which then picks a
    // target and tests its line.
    player->GetComponent<Tower>()->SetControllerType(ControllerType::AI);
    Frames(240);
    EXPECT_TRUE(playerSlot->hasLineOfSightBalancer());
    EXPECT_TRUE(playerSlot->clearLineOfSight());
    EXPECT_TRUE(playerAbility->isActive());
}

}  // namespace
