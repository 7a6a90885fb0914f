#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AdditiveKickbackTarget.h"
#include "game/combat/Emitter.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/Gun.h"
#include "game/combat/ProjectileShellEjector.h"
#include "game/combat/ReloadAnimation.h"
#include "game/combat/TrajectoryHelper.h"
#include "game/enemies/EnemyModule.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"
#include "tests/game/combat/CombatRange.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kG = 9.81f;

TEST(Trajectory, LowArcAnglesAndTheRoundTripThroughTheLaunchSpeed) {
    test::TestWorld world;  // the physics settings' gravity
    struct Case {
        float x, y;
        float degrees;  // NAN: out of reach
    };
    for (const Case c : {Case{500, 0, 14.69f}, Case{500, 20, 17.15f}, Case{1000, 0, 39.41f}, Case{1100, 0, NAN}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        const auto angle = TrajectoryHelper::CalculateAngleToHitTarget({0, 0, 0}, {0, c.y, c.x}, 100.0f, 1.0f);
        if (std::isnan(c.degrees)) {
            EXPECT_FALSE(angle.has_value());
            continue;
        }
        ASSERT_TRUE(angle.has_value());
        EXPECT_NEAR(*angle, c.degrees, 0.01f);
        // The launch speed takes the launch point's height above the target: -y.
        EXPECT_NEAR(TrajectoryHelper::LaunchSpeed(c.x, -c.y, kG, *angle / 57.29578f), 100.0f, 0.05f);
    }
    EXPECT_TRUE(std::isnan(TrajectoryHelper::LaunchSpeed(10.0f, -20.0f, kG, 1.0471976f)));
}

/// A gun at the origin whose muzzle "M0" sits 2 units up, firing along +Z, with a shell of mass
/// 2 and the given gravity, trajectory and impulse; and targets to aim at.
struct Aim : ::testing::Test, test::CombatRange {
    Gun* MakeGun(bool gravity, bool highTrajectory, float shootForce = 200.0f) {
        const std::string name = "Gun" + std::to_string(++_guns);
        cw.Write("config/Aim1.json", R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 1}})");
        cw.Write("templates/" + name + "Shell.json", R"({"name": ")" + name + R"(Shell", "layer": "Fast Moving",
            "components": [{"type": "Rigidbody", "mass": 2, "useGravity": )" + (gravity ? "true" : "false") + R"(},
              {"type": "SphereCollider", "radius": 0.05}, {"type": "FastNarrowVirtualCollider"},
              {"type": "Projectile", "explosionTemplate": {"template": "SmallExplosion"}}]})");
        WriteTower(name, R"({"type": "Gun", "_gunType": "BasePrimary", "barrels": [{}], "_useHighTrajectory": )" +
                             std::string(highTrajectory ? "true" : "false") + "}",
                   R"({"type": "FireProjectileAbility", "_config": {"asset": "Aim1"},
                       "_barrels": [{"ref": ")" + name + R"(/Slot/Gun/M0"}], "projectile": {"template": ")" + name +
                       R"(Shell"}, "shootForce": )" + std::to_string(shootForce) +
                       R"(, "gunfireGfx": {"template": "MuzzleFlash"}})",
                   {"M0"});
        GameObject* tower = Spawn(name);
        tower->transform().Find("Slot/Gun/M0")->SetLocalPosition({0, 2, 0});
        return tower->transform().Find("Slot/Gun")->gameObject().GetComponent<Gun>();
    }
    /// A target record of a box (a module, so that it is a valid target) at `at`, moving at `velocity`.
    TargetInfo Target(const Vector3& at, const Vector3& velocity = Vector3(0.0f)) {
        GameObject* go = GameObject::Create("Target" + std::to_string(++_targets));
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<EnemyModule>();
        go->SetActive(true);
        body->SetVelocity(velocity);
        TargetInfo info;
        info.SetInfo(box);
        return info;
    }
    FireProjectileAbility& AbilityOf(Gun& gun) { return *gun.fireAbility(); }

private:
    int _guns = 0;
    int _targets = 0;
};

TEST_F(Aim, AStraightShotLeadsAMovingTargetAndALobDoesNot) {
    Gun* gun = MakeGun(false, false);  // launch speed 200 / 2 = 100
    EXPECT_FLOAT_EQ(gun->projectileVelocity(), 100.0f);
    const Vector3 aim = gun->GetAimPosition(Target({0, 0, 50}, {10, 0, 0}));
    EXPECT_NEAR(aim.x, 5.0f, 1e-3f);
    EXPECT_NEAR(aim.z, 50.0f, 1e-3f);

    Gun* lob = MakeGun(true, true);
    const Vector3 lobAim = lob->GetAimPosition(Target({0, 0, 50}, {10, 0, 0}));
    EXPECT_NEAR(lobAim.x, 0.0f, 1e-3f) << "no lead for a high arc";
}

// The muzzle is 2 units up: the aim point is the target's position lifted to where the launch
// line passes over it; out of reach, the barrel's height.
TEST_F(Aim, ALowArcLiftsTheAimOverTheTargetAndLevelsOutOfReach) {
    Gun* gun = MakeGun(true, false);
    struct Case {
        float x, y, degrees;
    };
    for (const Case c : {Case{500, 2, 14.69f}, Case{500, 22, 17.15f}, Case{1000, 2, 39.41f}, Case{1100, 2, 0.0f}}) {
        SCOPED_TRACE(c.x);
        const Vector3 aim = gun->GetAimPosition(Target({0, c.y, c.x}));
        EXPECT_NEAR(aim.z, c.x, 1e-3f);
        EXPECT_NEAR(aim.y, 2.0f + c.x * std::tan(c.degrees / 57.29578f), 0.05f * c.x / 100.0f);
    }
    EXPECT_EQ(gun->GetAimPosition(Target({0, 40, 0})), Vector3(0, 40, 0)) << "straight above the barrel";
}

TEST_F(Aim, AHighArcSetsTheImpulseForTheDistanceAndKeepsItWhenUnreachable) {
    Gun* gun = MakeGun(true, true);
    FireProjectileAbility& ability = AbilityOf(*gun);
    const Vector3 aim = gun->GetAimPosition(Target({0, 2, 100}));  // D 100 at the barrel's height
    EXPECT_NEAR(ability.shootForce, 33.66f * 2.0f, 0.05f);
    EXPECT_NEAR(aim.y, 2.0f + 100.0f * std::tan(60.0f / 57.29578f), 0.05f);
    const float before = ability.shootForce;
    gun->GetAimPosition(Target({0, 22, 10}));  // 20 above at D 10: no speed reaches it
    EXPECT_EQ(ability.shootForce, before);
}

TEST_F(Aim, AGunWithoutALaunchSpeedIsLoggedAndAimsAtTheCentre) {
    cw.tw().log().ExpectError("'shootForce' is not above 0");
    Gun* gun = MakeGun(true, false, 0.0f);
    EXPECT_EQ(gun->projectileVelocity(), 0.0f);
    EXPECT_EQ(gun->GetAimPosition(Target({3, 0, 50}, {10, 0, 0})), Vector3(3, 0, 50));
}

TEST_F(Aim, AnEmitterAimsAtTheFixedPointWhateverTheTarget) {
    GameObject* go = GameObject::Create("Emitter");
    auto* emitter = go->AddComponent<Emitter>();
    EXPECT_EQ(emitter->GetAimPosition(Target({40, 3, 7})), Vector3(0, 1, 0));
}

/// Barrel feedback on a bare gun: parts made here, shots told to the gun directly.
struct Feedback : ::testing::Test, test::CombatRange {
    GameObject* Part(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform().SetParent(&parent->transform(), false);
        return go;
    }
};

// Two shots 0.1 s apart with a 1 s additive recoil: two additive kickbacks whose offsets add up
// on the shared part; the barrel's own part follows the second shot only.
TEST_F(Feedback, OverlappingRecoilsAddUpOnTheSharedPart) {
    GameObject* gunObject = Part("Gun");
    gunObject->SetActive(false);
    auto* barrelPart = Part("Barrel", gunObject)->AddComponent<AdditiveKickbackTarget>();
    auto* sharedPart = Part("Housing", gunObject)->AddComponent<AdditiveKickbackTarget>();
    auto* gun = gunObject->AddComponent<Gun>();
    Barrel barrel;
    barrel.kickbackBarrelTarget = barrelPart;
    barrel.kickbackAdditiveTargets = {sharedPart};
    gun->barrels.push_back(barrel);
    gun->_kickbackAdditiveConfiguration._animationCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);  // flat 1
    gun->_kickbackBarrelConfiguration._animationCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    gunObject->SetActive(true);
    Frame();
    GameObject* shell = Part("Projectile");
    engine::Transform& muzzle = gunObject->transform();
    gun->OnSpawnProjectile(muzzle, 0, *shell);
    cw.tw().Frames(6);  // 0.1 s
    gun->OnSpawnProjectile(muzzle, 0, *shell);
    Frames(2);  // the frame of a shot also adds each running recoil once more
    EXPECT_EQ(gun->barrels[0].kickbacksAdditive().size(), 2u);
    EXPECT_NEAR(sharedPart->transform().localPosition().z, -1.0f, 1e-4f) << "two recoils of 0.5 each";
    EXPECT_NEAR(barrelPart->transform().localPosition().z, -0.5f, 1e-4f) << "only the latest shot";
    gun->OnSpawnProjectile(muzzle, 3, *shell);  // no such barrel: no feedback, no failure
    cw.tw().Frames(70);  // both recoils over, and the frame after puts the parts back
    EXPECT_EQ(sharedPart->transform().localPosition(), sharedPart->startPosition());
    EXPECT_FALSE(sharedPart->enabled());
}

/// A gun whose barrel holds a revolving drum "Drum" (default steps, fire cooldown 1 s) and a
/// shell ejector "Port" with a casing template.
struct Parts : ::testing::Test, test::CombatRange {
    Parts() {
        cw.Write("config/Reload1.json", R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 1}})");
        cw.Write("templates/Casing.json", R"({"name": "Casing", "components": [
            {"type": "Rigidbody", "mass": 0.1, "useGravity": true}, {"type": "TimedDisable", "disableTime": 5}]})");
        cw.Write("templates/Drummer.json", R"({"name": "Drummer", "components": [{"type": "Tower"}],
          "children": [{"name": "Slot", "components": [
              {"type": "CompoundGun", "_primaryGun": {"ref": "Drummer/Slot/Gun"}},
              {"type": "AbilityGroup", "_config": {"asset": "RangeGroup"}}],
            "children": [{"name": "Gun", "components": [
              {"type": "Gun", "barrels": [{"reloadAnimation": {"ref": "Drummer/Slot/Gun/Drum"},
                                           "projectileShellEjector": {"ref": "Drummer/Slot/Gun/Port"}}]},
              {"type": "FireProjectileAbility", "_config": {"asset": "Reload1"},
               "_barrels": [{"ref": "Drummer/Slot/Gun/M0"}], "projectile": {"template": "Shell"},
               "gunfireGfx": {"template": "MuzzleFlash"}}],
              "children": [{"name": "M0"}, {"name": "Drum", "components": [{"type": "ReloadAnimation"}]},
                           {"name": "Port", "components": [{"type": "ProjectileShellEjector",
                              "_projectileCasingTemplate": {"template": "Casing"}}]}]}]}]})");
        cw.Write("config/RangeGroup.json", R"({"type": "AbilityGroupConfig", "fields": {"_globalCooldown": 0}})");
        GameObject* tower = Spawn("Drummer");
        drum = tower->transform().Find("Slot/Gun/Drum")->gameObject().GetComponent<ReloadAnimation>();
        port = tower->transform().Find("Slot/Gun/Port")->gameObject().GetComponent<ProjectileShellEjector>();
        Frame();
    }
    float DrumDegrees() { return engine::EulerAngles(drum->transform().localRotation()).z; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int CasingsOut() { return static_cast<int>(engine::FindObjectsOfType<TimedDisable>().size()); }

    ReloadAnimation* drum = nullptr;
    ProjectileShellEjector* port = nullptr;
};

// With a 1 s cooldown a step takes 0.4999 s after a 0.5 s wait: 120 degrees per shot, round
// after three.
TEST_F(Parts, TheDrumTurnsOneStepPerShotAfterItsDelay) {
    EXPECT_NEAR(drum->animationDuration(), 0.4999f, 1e-4f);
    drum->Reload(0);
    EXPECT_EQ(drum->remainingStepCount(), 0) << "no steps, no turn";
    auto near = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 0.05f; };
    for (float degrees : {120.0f, 240.0f, 0.0f}) {
        const float before = DrumDegrees();
        drum->Reload(1);
        Seconds(0.45f);
        EXPECT_TRUE(near(DrumDegrees(), before)) << "still waiting: " << DrumDegrees();
        Seconds(0.6f);
        EXPECT_TRUE(near(DrumDegrees(), degrees)) << DrumDegrees() << " for " << degrees;
        EXPECT_FALSE(drum->enabled());
    }
    // A shot while a step turns completes it at once; the next waits the full delay.
    drum->Reload(1);
    Seconds(0.7f);
    drum->Reload(1);
    EXPECT_TRUE(near(DrumDegrees(), 120.0f)) << DrumDegrees();
    Seconds(0.45f);
    EXPECT_TRUE(near(DrumDegrees(), 120.0f)) << DrumDegrees();
    Seconds(0.6f);
    EXPECT_TRUE(near(DrumDegrees(), 240.0f)) << DrumDegrees();
}

TEST_F(Parts, ASecondEjectionWithinTheDelayIsLoggedAndOnlyOneCasingFlies) {
    const int before = CasingsOut();
    port->InvokeEject();
    Seconds(0.1f);
    cw.tw().log().ExpectError("Projectile shell ejector eject called too fast");
    port->InvokeEject();
    Seconds(0.25f);
    EXPECT_EQ(CasingsOut(), before) << "0.35 s after the first call, 0.25 after the second";
    Seconds(0.1f);
    EXPECT_EQ(CasingsOut(), before + 1);
    Seconds(1.0f);
    EXPECT_EQ(CasingsOut(), before + 1);
}

}  // namespace
