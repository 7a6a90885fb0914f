// The airborne boss: it stays up while enough propellers live, crashes towards the mean point of
// the modules it lost, is killed by force, and as the world's final boss tells the mission's
// boss-time challenge.
#include <gtest/gtest.h>

#include "engine/math/VectorMath.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemyModule.h"
#include "game/enemies/FadeOutAirborne.h"
#include "game/enemies/SpaceshipBoss.h"
#include "game/enemies/StructuralPartDefinition.h"
#include "game/missions/Challenges.h"
#include "game/missions/MissionDefinition.h"
#include "tests/game/enemies/BomberFixture.h"

namespace {

using engine::Vector3;
using game::Health;
using game::SpaceshipBoss;

void KillModule(SpaceshipBoss& boss, const char* name) {
    game::HealthOffsetInfo info;
    info.value = 1000.0f;
    boss.transform().Find(name)->gameObject().GetComponent<Health>()->Decrease(info);
}

class Spaceship : public test::BomberScene {
protected:
    SpaceshipBoss* Boss() { return Spawn<SpaceshipBoss>("Spaceship", Vector3(0, 40, 130)); }
    game::DefeatBossInUnderSecondsObjective* Challenge() {
        return game::MissionController::instance->missionDefinition
            ->GetObjective<game::DefeatBossInUnderSecondsObjective>();
    }
};

// Four propellers and the default minimum of 3: the first loss keeps it up, the second brings
// it down, and it is force-killed at once (its hull refused every hit till then).
TEST_F(Spaceship, FourPropellersCrashAtTheSecondDeath) {
    Load();
    SpaceshipBoss* boss = Boss();
    ASSERT_EQ(boss->_minBomberPropellerModuleCount, 3);
    cw.tw().Frames(5);
    KillModule(*boss, "PropellerFrontLeft");
    cw.tw().Frames(2);
    EXPECT_FALSE(boss->isCrashing());
    EXPECT_TRUE(boss->health()->isAlive());
    EXPECT_TRUE(boss->isDangerous());
    KillModule(*boss, "PropellerBackLeft");
    cw.tw().Frame();
    EXPECT_TRUE(boss->isCrashing());
    cw.tw().Frame();
    EXPECT_FALSE(boss->health()->isAlive()) << "killed by force";
    // Its chain of six explosions keeps the wave open until no more than four are left to start.
    const auto* director = boss->gameObject().GetComponent<game::DestructionDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(director->destructionEventCount(), 6);
    EXPECT_TRUE(director->hasStarted());
    EXPECT_TRUE(boss->isDangerous()) << director->destructionEventRemainingCount();
    ASSERT_TRUE(RunUntil([&] { return !boss->isDangerous(); }, 3.0));
    EXPECT_EQ(director->destructionEventRemainingCount(), 4);
}

// With only two propellers the first module kill of any kind brings it down.
TEST_F(Spaceship, TwoPropellersCrashAtTheFirstModuleKillOfAnyKind) {
    Load();
    SpaceshipBoss* boss = Spawn<SpaceshipBoss>("Spaceship", Vector3(0, 40, 130), false);
    for (const char* name : {"PropellerBackLeft", "PropellerBackRight"})
        engine::Destroy(&boss->transform().Find(name)->gameObject());
    engine::GameObject* plate = engine::GameObject::Create("Plate", &boss->transform());
    plate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);  // a module's body rides on its owner
    plate->AddComponent<Health>()->maxHealth = 5.0f;
    plate->AddComponent<game::EnemyModule>();
    cw.tw().Frame();  // the destroyed propellers are gone
    boss->gameObject().SetActive(true);
    cw.tw().Frames(5);
    KillModule(*boss, "Plate");
    cw.tw().Frame();
    EXPECT_TRUE(boss->isCrashing());
}

// Lost propellers at local points A and B: the crash point is (A + B) / 2 in world space and
// the dive heads towards it.
TEST_F(Spaceship, TheCrashPointIsTheMeanOfTheLostPropellers) {
    Load();
    SpaceshipBoss* boss = Boss();
    cw.tw().Frames(5);
    const Vector3 a = boss->transform().Find("PropellerFrontLeft")->localPosition();
    const Vector3 b = boss->transform().Find("PropellerBackLeft")->localPosition();
    KillModule(*boss, "PropellerFrontLeft");
    cw.tw().Frame();
    KillModule(*boss, "PropellerBackLeft");
    cw.tw().Frame();
    ASSERT_TRUE(boss->isCrashing());
    ASSERT_EQ(boss->killedBomberPropellerModulePositions().size(), 2u);
    const Vector3 expected = boss->transform().TransformPoint((a + b) * 0.5f);
    EXPECT_LT(engine::Magnitude(boss->crashPoint() - expected), 1e-3f);
    auto* fade = boss->gameObject().GetComponent<game::FadeOutAirborne>();
    ASSERT_TRUE(fade->initialized());
    const Vector3 dive = fade->killedEnemyVelocityDesired();
    const Vector3 toPoint = expected - boss->transform().position();
    EXPECT_GT(engine::Dot(engine::Normalize(Vector3(dive.x, 0, dive.z)),
                          engine::Normalize(Vector3(toPoint.x, 0, toPoint.z))),
              0.999f);
}

// The shipped spotlights are modules but no propellers: losing both keeps it flying, and the
// plate under its nose falls away once both have faded out.
TEST_F(Spaceship, ThePlateUnderTheNoseFallsAwayOnceBothSpotlightsHaveFadedOut) {
    Load();
    SpaceshipBoss* boss = Boss();
    auto* part =
        boss->transform().Find("BellyPlate")->gameObject().GetComponent<game::StructuralPartDefinition>();
    ASSERT_NE(part, nullptr);
    cw.tw().Frames(5);
    KillModule(*boss, "SpotlightLeft");
    cw.tw().Frames(2);
    EXPECT_TRUE(part->enabled()) << "one weak point is still there";
    KillModule(*boss, "SpotlightRight");
    cw.tw().Frames(2);
    EXPECT_TRUE(part->enabled()) << "the spotlights fade out only some seconds after their deaths";
    ASSERT_TRUE(RunUntil([&] { return !part->enabled(); }, 12.0));
    EXPECT_FALSE(boss->isCrashing());
    EXPECT_TRUE(boss->health()->isAlive());
}

// Only a FinalWorldBoss marks the boss-time challenge's boss as killed.
TEST_F(Spaceship, OnlyTheFinalWorldBossSetsBossKilled) {
    for (const auto type : {game::Boss::BossType::SmallBoss, game::Boss::BossType::FinalWorldBoss}) {
        SCOPED_TRACE(static_cast<int>(type));
        Load();
        SpaceshipBoss* boss = Boss();
        boss->_bossType = type;
        cw.tw().Frames(5);
        KillModule(*boss, "PropellerFrontLeft");
        KillModule(*boss, "PropellerFrontRight");
        ASSERT_TRUE(RunUntil([&] { return !boss->enabled(); }, 2.0)) << "its death handled";
        EXPECT_EQ(Challenge()->bossKilled(), type == game::Boss::BossType::FinalWorldBoss);
    }
}

}  // namespace
