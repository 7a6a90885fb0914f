// Bombers: the level flight over the target, the trapdoor timed by the free fall, the drop, the
// arrival, the crash on the loss of one propeller, and how long a bomber holds its wave open.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/Health.h"
#include "game/combat/Projectile.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/EnemyModule.h"
#include "game/enemies/FadeOutAirborne.h"
#include "tests/game/enemies/BomberFixture.h"

namespace {

using engine::Vector3;
using game::AirborneEnemy;
using game::Health;

float Flat(const Vector3& a, const Vector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

void Damage(Health& health, float amount) {
    game::HealthOffsetInfo info;
    info.value = amount;
    health.Decrease(info);
}

class Bombers : public test::BomberScene {};

// Speed 30, the payload spawner 30 above the target, a 1 s trapdoor, physics step 0.02 (one a
// frame): the trapdoor starts opening at D = 30 x (sqrt(60 / g) + 1 + 0.02), the payload leaves
// 1 s later and lands on the target; the bomber flies on as far again, where its body (1.5
// above the spawner) arrives and leaves.
TEST_F(Bombers, TheTrapdoorOpensAtTheFreeFallDistanceThePayloadLandsOnTheTargetAndTheBomberArrives) {
    struct Case {
        float gravity;
        float distance;
    };
    for (const Case c : {Case{9.81f, 104.8f}, Case{4.905f, 135.5f}}) {
        SCOPED_TRACE(c.gravity);
        Load();
        engine::Physics::SetGravity(Vector3(0.0f, -c.gravity, 0.0f));
        engine::Time::SetFixedDeltaTime(0.02f);
        constexpr double kStep = 0.02;
        AirborneEnemy* bomber = Spawn("Bomber", Vector3(80, 31.5f, 130), true, "Field");
        engine::Transform& spawner = *bomber->_payloadSpawner;
        const Vector3 target = Find("Field")->transform().position();
        ASSERT_NEAR(spawner.position().y - target.y, 30.0f, 1e-4f);
        EXPECT_NEAR(Flat(bomber->destination(), Vector3(80, 0, -330)), 0.0f, 1e-3f) << "as far again beyond";
        EXPECT_FLOAT_EQ(bomber->destination().y, 31.5f) << "at its own height";

        ASSERT_TRUE(RunUntil([&] { return bomber->trapdoorOpeningStartTime() >= 0.0f; }, 20.0, kStep));
        const float opened = engine::Time::time();
        // Checked each frame: up to one step's flight (0.6) past the point.
        EXPECT_LE(Flat(spawner.position(), target), c.distance + 0.05f);
        EXPECT_GE(Flat(spawner.position(), target), c.distance - 0.65f);
        EXPECT_TRUE(bomber->isDangerous());

        ASSERT_TRUE(RunUntil([&] { return bomber->payloadDropped(); }, 3.0, kStep));
        EXPECT_NEAR(engine::Time::time() - opened, 1.0f, kStep + 1e-4f);
        game::Projectile* payload = bomber->payloadInstance();
        ASSERT_NE(payload, nullptr);
        EXPECT_TRUE(bomber->isDangerous()) << "while its payload falls";

        // Where it crosses the ground, from its last two places above it.
        Vector3 before = payload->transform().position();
        Vector3 last = before;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!payload->gameObject().activeSelf()) return true;
                before = last;
                last = payload->transform().position();
                return false;
            },
            10.0, kStep));
        const Vector3 step = last - before;
        const Vector3 landed = step.y < 0.0f ? last + step * (last.y / -step.y) : last;
        // Short by at most one step of flight (0.6: the drop point is met on whole steps) and
        // the step-wise fall's early landing (0.3); never beyond the target.
        EXPECT_LT(Flat(landed, target), 0.9f) << "it lands on the target";
        EXPECT_GT(landed.z, target.z) << "not beyond it";
        EXPECT_FALSE(bomber->isDangerous()) << "dropped and its payload gone";
        EXPECT_TRUE(bomber->gameObject().activeSelf()) << "still on its way";

        ASSERT_TRUE(RunUntil([&] { return bomber->arrivedToDestination(); }, 20.0, kStep))
            << "its spawner hangs 1.5 below the body, which reaches the destination";
        EXPECT_FALSE(bomber->gameObject().activeSelf());
        EXPECT_FALSE(bomber->isDangerous()) << "arrived";
        EXPECT_LT(engine::Magnitude(bomber->transform().position() - bomber->destination()), 1.0f);
    }
}

// The shipped bomber from a spawner 40 up, over the headquarters: its payload's explosion
// damages the objective (2 a bomb), and the bomber flies on.
TEST_F(Bombers, TwoBombersFromTheSpawnerBombTheHeadquarters) {
    Load();
    Health& hq = *Find("HQ")->GetComponent<Health>();
    const Vector3 at = Find("SpawnerAir")->transform().position();
    AirborneEnemy* first = Spawn("Bomber", at);
    cw.tw().Frames(60);
    AirborneEnemy* second = Spawn("Bomber", at);
    ASSERT_TRUE(RunUntil([&] { return !first->isDangerous() && !second->isDangerous(); }, 30.0));
    EXPECT_TRUE(first->payloadDropped() && second->payloadDropped());
    EXPECT_FLOAT_EQ(hq.currentHealth(), hq.maxHealth - 4.0f);
    EXPECT_FALSE(first->isCrashing() || second->isCrashing());
}

// One propeller lost: the bomber crashes that frame, with its score once; another module's
// loss changes nothing. It stops counting for its wave at once when nothing was dropped.
TEST_F(Bombers, APropellerKillCrashesTheBomberAtOnceScoredOnceAnotherModulesKillDoesNot) {
    Load();
    AirborneEnemy* bomber = Spawn("Bomber", Vector3(0, 31.5f, 130), false);
    engine::GameObject* plate = engine::GameObject::Create("Plate", &bomber->transform());
    plate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);  // a module's body rides on its owner
    Health* plateHealth = plate->AddComponent<Health>();
    plateHealth->maxHealth = 5.0f;
    plate->AddComponent<game::EnemyModule>();
    bomber->gameObject().SetActive(true);
    cw.tw().Frames(10);

    Damage(*plateHealth, 10.0f);
    cw.tw().Frames(2);
    EXPECT_FALSE(bomber->isCrashing()) << "not a propeller";
    EXPECT_TRUE(bomber->isDangerous());
    EXPECT_EQ(Score(), 0);
    Damage(*bomber->health(), 1000.0f);
    EXPECT_TRUE(bomber->health()->isAlive()) << "the hull refuses every hit";

    engine::Transform& left = *bomber->transform().Find("PropellerLeft");
    const float side = left.position().x - bomber->transform().position().x;
    Damage(*left.gameObject().GetComponent<Health>(), 8.0f);
    cw.tw().Frame();
    EXPECT_TRUE(bomber->isCrashing()) << "in the frame the propeller died";
    EXPECT_EQ(Score(), 300);
    EXPECT_FALSE(bomber->isDangerous()) << "a crashing bomber that dropped nothing";
    const float z = bomber->transform().position().z;

    ASSERT_TRUE(RunUntil([&] { return !bomber->health()->isAlive(); }, 20.0))
        << "the dive ends on the ground";
    EXPECT_GT(bomber->transform().position().x * side, 0.0f) << "towards the lost propeller's side";
    EXPECT_LT(bomber->transform().position().z, z);
    ASSERT_TRUE(RunUntil([&] { return !bomber->gameObject().activeSelf(); }, 5.0));
    EXPECT_EQ(Score(), 300) << "scored once";
}

// Shot down after its drop: dangerous exactly while the payload is still out.
TEST_F(Bombers, ABomberShotDownAfterItsDropStaysDangerousUntilThePayloadIsGone) {
    Load();
    AirborneEnemy* bomber = Spawn("Bomber", Vector3(0, 31.5f, 130));
    ASSERT_TRUE(RunUntil([&] { return bomber->payloadDropped(); }, 20.0));
    Damage(*bomber->transform().Find("PropellerRight")->gameObject().GetComponent<Health>(), 8.0f);
    cw.tw().Frame();
    ASSERT_TRUE(bomber->isCrashing());
    game::Projectile* payload = bomber->payloadInstance();
    ASSERT_TRUE(payload->gameObject().activeSelf());
    EXPECT_TRUE(bomber->isDangerous());
    ASSERT_TRUE(RunUntil([&] { return !payload->gameObject().activeSelf(); }, 10.0));
    EXPECT_FALSE(bomber->isDangerous());
}

// A propeller's spin runs down after its death: from 10 degrees a second at 3 a second squared
// it turns 100 / 6 = 16.7 degrees more and then stands.
TEST_F(Bombers, AKilledPropellerRunsDownAndStops) {
    Load();
    AirborneEnemy* bomber = Spawn("Bomber", Vector3(0, 31.5f, 130), false);
    auto* module =
        bomber->transform().Find("PropellerLeft")->gameObject().GetComponent<game::BomberPropellerModule>();
    module->_propellerAngularSpeed = 10.0f;
    module->_propellerAngularSpeedDeceleration = 3.0f;
    bomber->gameObject().SetActive(true);
    cw.tw().Frames(3);
    EXPECT_FLOAT_EQ(module->propellerAngularSpeedCurrent(), 10.0f);
    engine::Transform& blades = *module->_propeller;
    Damage(*module->gameObject().GetComponent<Health>(), 8.0f);
    cw.tw().Frame();
    ASSERT_FLOAT_EQ(module->propellerAngularSpeedDesired(), 0.0f);
    const engine::Quaternion atDeath = blades.localRotation();
    ASSERT_TRUE(RunUntil([&] { return module->propellerAngularSpeedCurrent() == 0.0f; }, 5.0));
    EXPECT_NEAR(engine::Angle(atDeath, blades.localRotation()), 100.0f / 6.0f, 0.4f);
    const engine::Quaternion stopped = blades.localRotation();
    cw.tw().Frames(10);
    EXPECT_TRUE(engine::QuaternionsEqual(stopped, blades.localRotation())) << "it stands";
    EXPECT_FLOAT_EQ(module->propellerAngularSpeedCurrent(), 0.0f);
}

// A bomber that could only hover for good or never come down does not fly: each missing
// piece is named, and it does not hold its wave open.
TEST(BomberTemplate, ABomberWithoutPayloadSpawnerOrFadeOutIsLoggedAndDisabled) {
    test::TestWorld tw;
    tw.log().ExpectError(
        "Bomber 'Broken' has no payload template, payload spawner, fade-out; it is disabled.");
    engine::GameObject* go = engine::GameObject::Create("Broken");
    go->SetActive(false);
    go->AddComponent<Health>();
    auto* bomber = go->AddComponent<AirborneEnemy>();
    go->SetActive(true);
    tw.Frames(2);
    EXPECT_FALSE(bomber->enabled());
    EXPECT_FALSE(bomber->isDangerous());
}

}  // namespace
