#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/EnergyBall.h"
#include "game/combat/FireAOEAbility.h"
#include "game/combat/FireEnergyBallAbility.h"
#include "game/combat/FireGrenadeAbility.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/Grenade.h"
#include "game/combat/Gun.h"
#include "game/combat/ReloadAnimation.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/combat/CombatFixtures.h"
#include "tests/game/combat/CombatRange.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace test {

/// A projectile gun that notes every projectile it is told of; with `recycle` it sends each
/// straight back to its pool, so thousands of shots need one shell.
class RecordingGun : public Gun {
public:
    static void Describe(engine::Fields<RecordingGun>& f) { f.Base<Gun>(); }
    struct Shot {
        float time;
        int muzzle;
        Vector3 direction;
    };
    std::vector<Shot> shots;
    bool recycle = false;
    void OnSpawnProjectile(engine::Transform& muzzle, int muzzleIndex, GameObject& projectile) override {
        shots.push_back({engine::Time::time(), muzzleIndex, projectile.transform().forward()});
        if (recycle) projectile.SetActive(false);
    }
};

}  // namespace test

namespace {

using test::RecordingGun;

/// A tower template: `ability` is the fire ability's JSON (type and fields) without the
/// barrels, which are the muzzles "M0" and "M1" (both firing +Z from the origin).
struct Fire : ::testing::Test, test::CombatRange {
    Fire() {
        cw.types().Register<RecordingGun>("RecordingGun");
        cw.Write(
            "config/Cooldown1.json",
            R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 1, "alternateCooldown": 0.5}})");
        cw.Write("config/Cooldown0.json",
                 R"({"type": "FireProjectileAbilityConfig", "fields": {"cooldown": 0}})");
        cw.Write("config/Ring1.json", R"({"type": "FireAOEAbilityConfig", "fields": {"cooldown": 1}})");
        cw.Write("templates/Bomb.json", R"({"name": "Bomb", "layer": "Fast Moving", "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": true},
            {"type": "SphereCollider", "radius": 0.05},
            {"type": "FastNarrowVirtualCollider"},
            {"type": "Grenade", "explosionTemplate": {"template": "SmallExplosion"}, "ricochetChance": 1,
             "splitExplosionTemplate": {"template": "SmallExplosion"}}]})");
    }
    GameObject* Tower(const std::string& ability) {
        const std::string name = "Tower" + std::to_string(++_towers);
        WriteTower(name, R"({"type": "RecordingGun", "_gunType": "BasePrimary"})", ability, {"M0", "M1"});
        return Spawn(name);
    }
    template <typename T>
    T* AbilityOf(GameObject* tower) {
        return tower->transform().Find("Slot/Gun")->gameObject().GetComponent<T>();
    }
    RecordingGun* GunOf(GameObject* tower) { return AbilityOf<RecordingGun>(tower); }
    std::string Projectile(const std::string& name, const std::string& segments, float force = 100.0f,
                           const std::string& extra = "") {
        return R"({"type": "FireProjectileAbility", "_config": {"asset": "Cooldown1"},
            "_barrels": [{"ref": "Tower)" +
               std::to_string(_towers + 1) + R"(/Slot/Gun/M0"}, {"ref": "Tower)" +
               std::to_string(_towers + 1) + R"(/Slot/Gun/M1"}],
            "projectile": {"template": ")" +
               name + R"("}, "shootForce": )" + std::to_string(force) +
               R"(, "gunfireGfx": {"template": "MuzzleFlash"}, "fireSegments": )" + segments + extra + "}";
    }

private:
    int _towers = 0;
};

const char* kSalvo = R"([{"_delay": 0, "_barrelIndex": 0}, {"_delay": 0.1, "_barrelIndex": 1},
                         {"_delay": 0.1, "_barrelIndex": 0}])";

// Delays 0, 0.1, 0.1 on barrels 0, 1, 0: shots at 0, 0.1 and 0.2 s; frames of 0.25 s let the
// two later shots leave together, in order.
TEST_F(Fire, ASalvoFiresOnItsScheduleInOrderAtAnyFrameLength) {
    for (double frame : {1.0 / 60.0, 0.25}) {
        SCOPED_TRACE(frame);
        GameObject* tower = Tower(Projectile("Shell", kSalvo));
        auto* ability = AbilityOf<FireProjectileAbility>(tower);
        RecordingGun* gun = GunOf(tower);
        ability->Activate(ControllerType::AI);
        cw.tw().Frame(frame);
        const float start = engine::Time::time();
        for (int i = 0; i < static_cast<int>(0.5 / frame); ++i) cw.tw().Frame(frame);  // half a second
        ability->Deactivate();
        ASSERT_EQ(gun->shots.size(), 3u);
        const float expected[] = {0.0f, 0.1f, 0.2f};
        const int muzzles[] = {0, 1, 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(gun->shots[i].muzzle, muzzles[i]);
            const float at = gun->shots[i].time - start;
            EXPECT_GE(at, expected[i] - 1e-4f);
            EXPECT_LT(at, expected[i] + frame);
        }
        if (frame == 0.25) EXPECT_EQ(gun->shots[1].time, gun->shots[2].time);
        engine::Destroy(tower);
        Frame();
    }
}

// Held down, the gun fires again in the first frame in which the cooldown (1 s, its end
// included) has passed and the salvo has ended: with frames of 0.25 s, at 1.25 and 2.5 s.
TEST_F(Fire, HoldingRefiresOnceTheCooldownAndTheSalvoHaveEnded) {
    GameObject* tower = Tower(Projectile("Shell", kSalvo));
    auto* ability = AbilityOf<FireProjectileAbility>(tower);
    ability->Activate(ControllerType::AI);
    for (int i = 0; i < 12; ++i) cw.tw().Frame(0.25);  // 2.75 s after the first shot
    const auto& shots = GunOf(tower)->shots;
    ASSERT_EQ(shots.size(), 9u);
    EXPECT_NEAR(shots[3].time - shots[0].time, 1.25f, 1e-4f);
    EXPECT_NEAR(shots[6].time - shots[0].time, 2.5f, 1e-4f);
}

// 1,000 shots in one salvo: radius 0 leaves exactly along the muzzle; radius r at distance d
// stays within asin(r / d) of it and fills that cone.
TEST_F(Fire, SpreadStaysWithinItsConeAndRadiusZeroIsExact) {
    std::string thousand = "[";
    for (int i = 0; i < 1000; ++i)
        thousand += std::string(i ? "," : "") + R"({"_delay": 0, "_barrelIndex": 0})";
    thousand += "]";
    for (float radius : {0.0f, 2.0f}) {
        SCOPED_TRACE(radius);
        GameObject* tower =
            Tower(Projectile("Shell", thousand, 100.0f,
                             R"(, "spreadDistance": 10, "spreadRadius": )" + std::to_string(radius)));
        tower->transform().SetRotation(engine::Quaternion(glm::radians(Vector3(10, 30, 0))));
        RecordingGun* gun = GunOf(tower);
        gun->recycle = true;
        auto* ability = AbilityOf<FireProjectileAbility>(tower);
        ability->Activate(ControllerType::AI);
        Frame();
        ability->Deactivate();
        ASSERT_EQ(gun->shots.size(), 1000u);
        const Vector3 axis = tower->transform().Find("Slot/Gun/M0")->forward();
        float widest = 0.0f;
        for (const auto& shot : gun->shots) widest = std::max(widest, engine::Angle(axis, shot.direction));
        if (radius == 0.0f) {
            EXPECT_LT(widest, 1e-3f);
        } else {
            const float cone = std::asin(radius / 10.0f) * engine::Mathf::Rad2Deg;
            EXPECT_LE(widest, cone + 1e-3f);
            EXPECT_GT(widest, cone * 0.9f);
        }
        engine::Destroy(tower);
        Frame();
    }
}

// The player's salvo of three takes three shot ids and each exploding shell one hit; an AI
// salvo takes none and leaves the statistic alone.
TEST_F(Fire, PlayerShotsTakeShotIdsAndHitsAndAIShotsNone) {
    Box("Target", {0, 0, 15}, Vector3(4.0f), "Enemy", 1000.0f);
    const char* three = R"([{"_delay": 0, "_barrelIndex": 0}, {"_delay": 0, "_barrelIndex": 1},
                            {"_delay": 0, "_barrelIndex": 0}])";
    GameObject* ai = Tower(Projectile("Shell", three));
    auto* aiAbility = AbilityOf<FireProjectileAbility>(ai);
    aiAbility->Activate(ControllerType::AI);
    Frame();
    aiAbility->Deactivate();
    for (const auto& p : aiAbility->projectiles()) EXPECT_EQ(p->fireBufferIndex(), -1);
    Frames(20);
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 0.0f);

    GameObject* player = Tower(Projectile("Shell", three));
    auto* ability = AbilityOf<FireProjectileAbility>(player);
    ability->Activate(ControllerType::Player);
    Frame();
    ability->Deactivate();
    ASSERT_EQ(ability->projectiles().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ability->projectiles()[i]->fireBufferIndex(), i);
    Frames(20);
    EXPECT_TRUE(ability->projectiles().empty()) << "the exploded shells left the list";
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 1.0f);
    EXPECT_EQ(statistics().accuracy.OnFire(), 3) << "three ids were taken";
}

// A second press once the alternate cooldown has passed splits the grenade in its first
// flight; a bounce first takes the offer back.
TEST_F(Fire, AGrenadeSplitsOnTheSecondPressUnlessItBouncedFirst) {
    auto grenadeTower = [&] {
        return Tower(Projectile("Bomb", R"([{"_delay": 0, "_barrelIndex": 0}])", 20.0f)
                         .replace(0, std::string(R"({"type": "FireProjectileAbility")").size(),
                                  R"({"type": "FireGrenadeAbility")"));
    };
    using Mode = AbilityBase<>::AbilityMode;
    GameObject* tower = grenadeTower();
    auto* ability = AbilityOf<FireGrenadeAbility>(tower);
    ability->Activate(ControllerType::AI);
    cw.tw().Frame(0.25);
    ability->Deactivate();
    ASSERT_EQ(ability->projectiles().size(), 1u);
    auto* grenade = dynamic_cast<Grenade*>(ability->projectiles()[0].get());
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(ability->abilityMode(), Mode::Alternate);
    cw.tw().Frame(0.25);
    cw.tw().Frame(0.25);  // the alternate cooldown's end, included
    ability->Activate(ControllerType::AI);
    cw.tw().Frame(0.25);
    ability->Deactivate();
    EXPECT_EQ(grenade->splitCount(), 1);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    EXPECT_EQ(ability->abilityMode(), Mode::Main);
    engine::Destroy(tower);
    cw.tw().Frame(0.25);

    // Fired down at a floor 1 m below: it bounces in its first frame of flight.
    Box("Floor", {0, -1, 0}, {40, 0.2f, 40}, "Terrain");
    tower = grenadeTower();
    tower->transform().SetRotation(engine::Quaternion(glm::radians(Vector3(60, 0, 0))));
    ability = AbilityOf<FireGrenadeAbility>(tower);
    ability->Activate(ControllerType::AI);
    cw.tw().Frame(0.25);
    ability->Deactivate();
    grenade = dynamic_cast<Grenade*>(ability->projectiles()[0].get());
    const int splitsBefore = grenade->splitCount();  // the pool may hand out the same grenade
    cw.tw().Frame(0.25);
    EXPECT_GT(grenade->ricochetCount(), 0);
    EXPECT_EQ(ability->abilityMode(), Mode::Main) << "the bounce took the split back";
    ability->Activate(ControllerType::AI);
    cw.tw().Frame(0.25);
    EXPECT_EQ(grenade->splitCount(), splitsBefore) << "a new salvo, no split";
}

// Two abilities of one class firing one template share its pool: a shell that ended for one
// and now flies for the other is neither released nor followed by the first.
TEST_F(Fire, TwoAbilitiesOnOnePoolLetGoOnlyOfTheirOwnShells) {
    Box("Target", {0, 0, 3}, Vector3(1.0f), "Enemy", 1000.0f);
    const char* one = R"([{"_delay": 0, "_barrelIndex": 0}])";
    GameObject* a = Tower(Projectile("Shell", one, 300.0f));
    GameObject* b = Tower(Projectile("Shell", one, 300.0f));
    b->transform().SetPosition({0, 0, -50});
    auto* first = AbilityOf<FireProjectileAbility>(a);
    auto* second = AbilityOf<FireProjectileAbility>(b);
    first->Activate(ControllerType::AI);
    Frame();
    first->Deactivate();
    game::Projectile* shell = first->projectiles().at(0).get();
    for (int i = 0; i < 10 && shell->gameObject().activeSelf(); ++i) Frame();
    ASSERT_FALSE(shell->gameObject().activeSelf());
    second->Activate(ControllerType::AI);
    Frame();  // the first ability still lists the shell that now flies for the second
    second->Deactivate();
    ASSERT_EQ(second->projectiles().at(0).get(), shell) << "one pool for both";
    first->ZeroOutCooldowns();
    first->Activate(ControllerType::AI);
    Frame();  // a new salvo of the first releases its references
    first->Deactivate();
    EXPECT_TRUE(shell->isReferencedFromAbility()) << "still the second's";
    EXPECT_EQ(shell->ability(), static_cast<IFireAbility*>(second));
}

// The freeze ring: its trigger sphere follows 0.8 of the ring's particle size; entering four
// colliders of one enemy restarts one slow instance and counts a hit for the shot.
TEST_F(Fire, TheFreezeRingGrowsWithItsParticleAndSlowsAnEnemyOnce) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetActive(false);
    enemy->layer = engine::LayerMask::NameToLayer("Enemy");
    enemy->transform().SetPosition({0, 0, 6});
    auto* target = enemy->AddComponent<test::TestTarget>();
    for (Vector3 at : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
        GameObject* part = GameObject::Create("Part", &enemy->transform());
        part->layer = enemy->layer;
        part->transform().SetLocalPosition(at);
        part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
    }
    enemy->SetActive(true);
    GameObject* tower = Tower(R"({"type": "FireAOEAbility", "_config": {"asset": "Ring1"},
        "_aoeCenter": {"ref": "Tower1/Slot/Gun/M0"}, "aoeTemplate": {"template": "FreezeRing"}})");
    auto* ability = AbilityOf<FireAOEAbility>(tower);
    ability->Activate(ControllerType::Player);
    Frame();
    ability->Deactivate();
    ASSERT_EQ(ability->aoes().size(), 1u);
    AOE* ring = ability->aoes()[0].get();
    for (int i = 0; i < 20; ++i) Frame();
    engine::Particle particle[1];
    ASSERT_EQ(ring->particleSystemRing->GetParticles(particle, 1), 1);
    EXPECT_NEAR(ring->sphereCollider()->radius(),
                particle[0].GetCurrentSize(*ring->particleSystemRing) * 0.8f, 1e-4f);
    for (int i = 0; i < 70; ++i) Frame();
    auto* slow = target->registry.GetStatusEffectAggregator(StatusEffectType::SlowMovement);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->statusEffectInstances().size(), 1u) << "four entries, one instance restarted";
    EXPECT_FLOAT_EQ(statistics().accuracy.GetValueRaw(), 1.0f);
    for (int i = 0; i < 60 && ring->gameObject().activeSelf(); ++i) Frame();
    EXPECT_FALSE(ring->gameObject().activeSelf()) << "back to its pool once the ring died out";
}

// The reload sound waits (step time + delay) x sfxDelay of the barrel's reload part: with a
// 1 s cooldown and the default 0.5 s delay, a step takes 0.4999 s, so 0.89991 s.
TEST_F(Fire, TheReloadSoundStartsAtTheReloadPartsShareOfItsStep) {
    cw.Write("config/RangeGroup.json", R"({"type": "AbilityGroupConfig", "fields": {"_globalCooldown": 0}})");
    cw.Write("config/Clunk.json", R"({"type": "AudioClip", "fields": {"length": 0.6}})");
    cw.Write("templates/Speaker.json",
             R"({"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false}]})");
    const std::string name = "Tower1";
    cw.Write("templates/Tower1.json", R"({"name": "Tower1",
        "components": [{"type": "Tower"}, {"type": "WeaponSelector"}],
        "children": [{"name": "Slot",
          "components": [{"type": "CompoundGun", "_primaryGun": {"ref": "Tower1/Slot/Gun"}},
                         {"type": "AbilityGroup", "_config": {"asset": "RangeGroup"}}],
          "children": [{"name": "Gun",
            "components": [{"type": "Gun", "barrels": [{"reloadAnimation": {"ref": "Tower1/Slot/Gun/Drum"}}]},
              {"type": "FireProjectileAbility", "_config": {"asset": "Cooldown1"},
               "_barrels": [{"ref": "Tower1/Slot/Gun/M0"}], "projectile": {"template": "Shell"},
               "gunfireGfx": {"template": "MuzzleFlash"}, "audioSourceTemplate": {"template": "Speaker"},
               "reloading": {"asset": "Clunk"}}],
            "children": [{"name": "M0"}, {"name": "Drum", "components": [{"type": "ReloadAnimation"}]}]}]}]})");
    GameObject* tower = Spawn("Tower1");
    auto* drum = tower->transform().Find("Slot/Gun/Drum")->gameObject().GetComponent<ReloadAnimation>();
    EXPECT_NEAR(drum->animationDuration(), 0.4999f, 1e-5f);
    auto* ability = AbilityOf<FireProjectileAbility>(tower);
    ability->Activate(ControllerType::AI);
    Frame();
    ability->Deactivate();
    ObjectPool* speakers =
        ObjectPoolManager::instance().Find(typeid(FireProjectileAbility), Template("Speaker"));
    ASSERT_NE(speakers, nullptr);
    int waiting = 0;
    for (const auto& o : speakers->pooledObjects())
        if (o && o->activeSelf()) {
            auto* source = o->GetComponent<engine::AudioSource>();
            EXPECT_TRUE(source->isPlaying());
            EXPECT_NEAR(source->delayLeft(), (0.4999f + 0.5f) * 0.9f, 1e-3f);
            ++waiting;
        }
    EXPECT_EQ(waiting, 1);
}

// Set-up faults are named at creation and the ability stays off: it fires nothing.
TEST_F(Fire, ABrokenSetUpIsLoggedAndTheAbilityStaysOff) {
    const std::string flash = R"("gunfireGfx": {"template": "MuzzleFlash"})";
    const struct {
        const char* name;
        std::function<std::string()> ability;
        const char* error;
    } rows[] = {
        {"a segment past the barrels",
         [&] { return Projectile("Shell", R"([{"_delay": 0, "_barrelIndex": 2}])"); }, "names barrel 2"},
        {"no muzzle flash",
         [&] {
             std::string a = Projectile("Shell", "[]");
             return a.replace(a.find(flash), flash.size(), R"("spreadRadius": 0)");
         },
         "'gunfireGfx' is not set"},
        {"a projectile without a body", [&] { return Projectile("MuzzleFlash", "[]"); }, "has no Rigidbody"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cw.log().ExpectError(row.error);
        GameObject* tower = Tower(row.ability());
        EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, row.error));
        auto* ability = AbilityOf<FireProjectileAbility>(tower);
        EXPECT_FALSE(ability->enabled());
        ability->Activate(ControllerType::AI);
        Frame();
        EXPECT_TRUE(GunOf(tower)->shots.empty());
        engine::Destroy(tower);
        Frame();
    }
}

// Energy balls are pointed along the gunner camera's view at what it sees, and the pointer
// beam shows while one flies; without a gunner camera they keep the target they have.
TEST_F(Fire, EnergyBallsAreAimedAlongTheGunnerCamerasViewWhileTheyFly) {
    cw.Write("templates/Ball.json", R"({"name": "Ball", "layer": "Fast Moving", "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": false},
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "FastNarrowVirtualCollider"},
        {"type": "EnergyBall", "explosionTemplate": {"template": "SmallExplosion"}}]})");
    cw.Write("templates/GunnerCam.json",
             R"({"name": "GunnerCam", "transform": {"position": {"x": 0, "y": 2, "z": 0}},
        "components": [{"type": "Camera"}, {"type": "AggregatorFloat"},
                       {"type": "GunnerCamera", "_gfxOnShotAggregator": {"ref": "GunnerCam"}}]})");
    Box("Wall", {0, 2, 60}, {20, 20, 1}, "Obstacle");
    auto ballTower = [&] {
        std::string a = Projectile("Ball", R"([{"_delay": 0, "_barrelIndex": 0}])", 10.0f);
        a.replace(0, std::string(R"({"type": "FireProjectileAbility")").size(),
                  R"({"type": "FireEnergyBallAbility")");
        GameObject* t = Tower(a);
        return t;
    };
    for (bool camera : {false, true}) {
        SCOPED_TRACE(camera);
        GameObject* navigator = nullptr;
        if (camera) {
            navigator = GameObject::Create("Navigator");
            navigator->SetActive(false);
            auto* n = navigator->AddComponent<CameraNavigator>();
            n->attachableCameraTemplate = Template("GunnerCam")->GetComponent<GunnerCamera>();
            navigator->SetActive(true);
        }
        GameObject* tower = ballTower();
        auto* ability = AbilityOf<FireEnergyBallAbility>(tower);
        GameObject* pointer = GameObject::Create("Pointer");
        ability->laserPointerLineRenderer = pointer->AddComponent<engine::LineRenderer>();
        ability->Activate(ControllerType::AI);
        Frame();
        ability->Deactivate();
        ASSERT_EQ(ability->projectiles().size(), 1u);
        auto* ball = dynamic_cast<EnergyBall*>(ability->projectiles()[0].get());
        ASSERT_NE(ball, nullptr);
        Frame();
        EXPECT_TRUE(pointer->activeSelf());
        if (camera)
            EXPECT_NEAR(glm::length(ball->targetPoint() - Vector3(0, 2, 59.5f)), 0.0f, 1e-3f);
        else
            EXPECT_EQ(ball->targetPoint(), Vector3(0.0f));
        engine::Destroy(tower);
        if (navigator) engine::Destroy(navigator);
        Frame();
    }
}

}  // namespace
