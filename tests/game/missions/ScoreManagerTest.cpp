// The score manager on the enemies' test scene: awards, the kind statistics by class, the
// multi-kill chains in game time and the slow motion of the last enemy of a wave.

#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/Boss.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace game;
using test::EnemyScene;

namespace {

/// A ground enemy of a class of its own: it counts in no kind.
class Walker final : public EnemyBase {
protected:
    // The template argument is Walker itself, which gives this class an aggregator type distinct
    // from the one any other enemy class would instantiate.
    std::unique_ptr<IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<GlobalStatusEffectAggregator<Walker>>(*this);
    }
};

// Loads the enemy scene and spawns one path-following car that stands in for every ordinary kill.
// Tests report kills by calling OnEnemyKilled directly, so the same car can be counted repeatedly,
// and game time moves only when a test runs frames.
class ScoreManagerTest : public EnemyScene {
protected:
    void SetUp() override {
        // The scene has to be loaded before the two singletons are read, because the pointers are
        // fetched once here and then kept for the whole test.
        Load();
        score = ScoreManager::instance.get();
        mc = MissionController::instance.get();
        ASSERT_NE(score, nullptr);
        car = Spawn("HoverCar_Basic", Path());
    }
    /// Runs frames until the game time has passed `t` seconds since `from`.
    void AdvanceTo(double from, double t) {
        while (engine::Time::time() < from + t - 1e-6) cw.tw().Frame();
    }
    ScoreManager* score = nullptr;
    MissionController* mc = nullptr;
    HoverCar* car = nullptr;
};

TEST_F(ScoreManagerTest, AChainGrowsWhileEachKillFollowsThePreviousWithinTheDelay) {
    // The scores break down as 100 per kill plus 50 for each kill that extends a chain: 100, then
    // 100 + 150 = 250, then 400. The last gap is 9.0 - 5.8 = 3.2 seconds, which breaks the chain,
    // so only 100 is added.
    struct Kill {
        double at;         // seconds after the first kill
        int score;         // the score after it
        uint64_t chains;   // multi-kills so far
        uint16_t highest;  // highest multi-kill so far
    };
    // t, t + 2.9, t + 5.8 and t + 9: one chain of three (two awards), then a new chain.
    const Kill kills[] = {{0.0, 100, 0, 0}, {2.9, 250, 1, 2}, {5.8, 400, 1, 3}, {9.0, 500, 1, 3}};
    const double t0 = engine::Time::time();
    for (const Kill& k : kills) {
        SCOPED_TRACE(k.at);
        // Targets count from t0 rather than from the previous kill, so overshooting by part of a
        // frame does not accumulate. For 0.0 no frame runs.
        AdvanceTo(t0, k.at);
        score->OnEnemyKilled(*car);
        EXPECT_EQ(mc->playerScore, k.score);
        // A chain is counted once, when its second kill lands; the third kill raises only the
        // highest size.
        EXPECT_EQ(mc->statistics()->multiKills.GetValueRaw(), k.chains);
        EXPECT_EQ(mc->statistics()->highestMultiKill.GetValueRaw(), k.highest);
    }
    EXPECT_EQ(score->multiKillSize(), 1) << "the last kill started a new chain";
    EXPECT_EQ(mc->statistics()->mediumEnemiesKilled.GetValueRaw(), 4u);
}

TEST_F(ScoreManagerTest, AKillExactlyAtTheDelayStillChainsAndTheMissionsEndCloses) {
    score->OnEnemyKilled(*car);
    EXPECT_EQ(score->multiKillSize(), 1) << "the first kill of a mission never chains";
    const float first = score->lastEnemyKilledTime();
    cw.tw().Frames(30);
    // No frame runs between this line and the next kill, so the elapsed time equals the delay and
    // the comparison has to be inclusive.
    score->_multiKillMaxDelay = engine::Time::time() - first;  // the next kill lands exactly on it
    score->OnEnemyKilled(*car);
    EXPECT_EQ(score->multiKillSize(), 2);
    score->OnMissionEnded();
    EXPECT_EQ(score->multiKillSize(), 1);
    // Still the same frame as the previous kill, so the elapsed time is zero and the kill chains
    // from size 1 to 2.
    score->OnEnemyKilled(*car);
    EXPECT_EQ(score->multiKillSize(), 2) << "the time window is kept; only the size restarts";
}

TEST_F(ScoreManagerTest, AMissingMultiKillAwardIsLoggedAndTheChainGoesOn) {
    score->_scoreOnMultiKill = nullptr;
    // A first kill needs no multi-kill award, so the error is expected only from the second one.
    score->OnEnemyKilled(*car);
    cw.tw().log().ExpectError("Argument 'scoreDefinition' is null.");
    score->OnEnemyKilled(*car);
    EXPECT_EQ(score->multiKillSize(), 2);
    // Two kill awards of 100, without the 50 for the chain.
    EXPECT_EQ(mc->playerScore, 200);
}

TEST_F(ScoreManagerTest, KindsAreCountedByClassAndType) {
    // Borrows the car's award so that each case scores, whatever its class. The generic parameter
    // accepts the different component classes and returns them as their common base.
    auto make = [&](auto* component, EnemyType type) {
        component->_enemyType = type;
        component->_scoreOnKilled = car->_scoreOnKilled;
        return static_cast<EnemyBase*>(component);
    };
    auto object = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Deactivated before the caller adds the enemy component, so the component joins an
        // inactive object.
        go->SetActive(false);
        return go;
    };
    struct Case {
        const char* name;
        EnemyBase* enemy;
        uint64_t small, medium, airborne, boss;
        const char* error;
    };
    // Class decides first: an AirborneEnemy with a boss type counts as airborne, and a Walker with
    // a medium type counts nowhere. Only hover cars are split by type.
    const Case cases[] = {
        {"hover car of type 0", make(object("Zero")->AddComponent<HoverCar>(), static_cast<EnemyType>(0)), 1,
         0, 0, 0, nullptr},
        {"small bike", make(object("Bike")->AddComponent<HoverCar>(), EnemyType::SmallBike), 1, 0, 0, 0,
         nullptr},
        {"medium fast", make(object("Fast")->AddComponent<HoverCar>(), EnemyType::MediumFast), 0, 1, 0, 0,
         nullptr},
        {"medium healer", make(object("Healer")->AddComponent<HoverCar>(), EnemyType::MediumHealer), 0, 1, 0,
         0, nullptr},
        {"boss-typed hover car", make(object("Odd")->AddComponent<HoverCar>(), EnemyType::BossTanker), 0, 0,
         0, 0, "The hover car enemy 'Odd' type '512' unhandled."},
        {"airborne boss", make(object("Bomber")->AddComponent<AirborneEnemy>(), EnemyType::BossSpaceShip), 0,
         0, 1, 0, nullptr},
        {"ground boss", make(object("Tanker")->AddComponent<Boss>(), EnemyType::BossTanker), 0, 0, 0, 1,
         nullptr},
        {"another class", make(object("Walker")->AddComponent<Walker>(), EnemyType::MediumBasic), 0, 0, 0, 0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statistics& s = *mc->statistics();
        // Counters restart for each case, so the expected values are absolute; the player's score
        // carries on, hence the saved value below.
        s.RestartStatistics();
        const int before = mc->playerScore;
        if (c.error) cw.tw().log().ExpectError(c.error);
        score->OnEnemyKilled(*c.enemy);
        EXPECT_EQ(s.smallEnemiesKilled.GetValueRaw(), c.small);
        EXPECT_EQ(s.mediumEnemiesKilled.GetValueRaw(), c.medium);
        EXPECT_EQ(s.airborneEnemiesKilled.GetValueRaw(), c.airborne);
        EXPECT_EQ(s.bossEnemiesKilled.GetValueRaw(), c.boss);
        // A lower bound, because no frames run between cases: later kills chain with earlier ones
        // and also earn the multi-kill award.
        EXPECT_GE(mc->playerScore, before + 100) << "the award in every case";
    }
}

TEST_F(ScoreManagerTest, OnlyTheLastInWaveStartsTheSlowMotionAndAMissingAwardIsLogged) {
    // No application controller here: asking for the slow motion shows as its warning.
    const char* slowMotion = "Slow motion skipped";
    score->OnEnemyKilled(*car);
    EXPECT_FALSE(cw.log().Contains(engine::LogLevel::Warning, slowMotion));
    // The flag is the condition for the slow motion; the identical kill above, without it, logged
    // no such warning.
    car->isLastInWave = true;
    car->_scoreOnKilled = nullptr;
    cw.tw().log().ExpectError("Enemy 'Score On Killed' field is empty.");
    score->OnEnemyKilled(*car);
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Warning, slowMotion)) << "also without an award";
    EXPECT_EQ(score->multiKillSize(), 2) << "and the chain goes on";
}

}  // namespace
