// The challenges: what each reads, when it resolves early, what the final evaluation gives,
// and its progress text and description. One table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/missions/Challenges.h"
#include "game/missions/Statistics.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;
using test::MissionFixture;

namespace {

// Short names keep the table's two status columns narrow: the first is the status after one frame,
// the second after TryFinish.
constexpr ObjectiveStatus U = ObjectiveStatus::Unresolved;
constexpr ObjectiveStatus S = ObjectiveStatus::Success;
constexpr ObjectiveStatus F = ObjectiveStatus::Failure;

// One self-contained run: the objective is made in a new mission, its statistics are fed, one
// frame passes, and then it is judged.
struct Row {
    const char* name;
    // Gives back the base type so that one loop can drive every kind of challenge. The objective
    // is added to the fixture, so the reference is good only while that fixture lives.
    std::function<IndeterminateObjectiveBase&(MissionFixture&)> make;
    std::function<void(Statistics&)> feed;
    ObjectiveStatus afterFrame;  ///< the status once the objective evaluated itself
    ObjectiveStatus final;       ///< after the final evaluation
    std::string description;
    // The progress pieces joined without gaps, then a bar and the label: "2/3|Min moves" is two
    // moves of three. The join does not show where one piece ends and the next begins.
    std::string shown;  ///< [0] [1] [2] | [3]
};

// T cannot be deduced from a generic lambda, so each row names its objective type. The setter is
// captured by copy because the returned function runs long after this call.
template <typename T>
std::function<IndeterminateObjectiveBase&(MissionFixture&)> Make(std::function<void(T&)> set) {
    return [set](MissionFixture& m) -> IndeterminateObjectiveBase& {
        // The setter needs the concrete type to reach its fields, and it runs before the mission
        // starts, so the objective starts with its target in place.
        T& objective = m.Add<T>();
        set(objective);
        return objective;
    };
}

void Moves(Statistics& s, int n) {
    for (int i = 0; i < n; ++i) s.moves.OnMoved();
}
void Shots(Statistics& s, int fired, int hit) {
    for (int i = 0; i < fired; ++i) {
        // The number given for the shot ties later hits to it, which is how a second hit by the
        // same shot can be recognised.
        const int16_t shot = s.accuracy.OnFire();
        if (i < hit) {
            s.accuracy.OnHit(shot);
            s.accuracy.OnHit(shot);  // one shot hitting twice counts once
        }
    }
}

TEST(ChallengesTest, EachChallengeReadsItsStatisticResolvesEarlyOnlyOnItsEarlyStatusAndIsJudgedAtTheEnd) {
    const std::vector<Row> rows = {
        {"don't move, unmoved", Make<MaxMovesObjective>([](auto& o) { o.maxMoves = 0; }), [](Statistics&) {},
         U, S, "Don't move", "0/0|Don't move"},
        {"don't move, moved once", Make<MaxMovesObjective>([](auto& o) { o.maxMoves = 0; }),
         [](Statistics& s) { Moves(s, 1); }, F, F, "Don't move", "1/0|Don't move"},
        {"max 2 moves, at 2", Make<MaxMovesObjective>([](auto& o) { o.maxMoves = 2; }),
         [](Statistics& s) { Moves(s, 2); }, U, S, "Max 2 moves", "2/2|Max moves"},
        {"move, on the first move", Make<MinMovesObjective>([](auto& o) { o.minMoves = 1; }),
         [](Statistics& s) { Moves(s, 1); }, S, S, "Move", "1/1|Move"},
        {"min 3 moves, at 2", Make<MinMovesObjective>([](auto& o) { o.minMoves = 3; }),
         [](Statistics& s) { Moves(s, 2); }, U, F, "Min 3 moves", "2/3|Min moves"},
        {"kills counted over every kind", Make<KillEnemiesObjective>([](auto& o) { o.targetAmount = 3; }),
         [](Statistics& s) {
             // One kill of each of three kinds adds up to the target of 3, so the challenge
             // succeeds at once.
             s.smallEnemiesKilled.OnSmallEnemyKilled();
             s.mediumEnemiesKilled.OnMediumEnemyKilled();
             s.bossEnemiesKilled.OnBossEnemyKilled();
         },
         S, S, "Kill 3 enemies", "3/3|Kill enemies"},
        {"kills below the target at the end", Make<KillEnemiesObjective>([](auto& o) { o.targetAmount = 3; }),
         [](Statistics& s) { s.airborneEnemiesKilled.OnAirborneEnemyKilled(); }, U, F, "Kill 3 enemies",
         "1/3|Kill enemies"},
        {"bomber kills", Make<KillEnemiesByKillingBomberObjective>([](auto& o) { o.targetAmount = 4; }),
         [](Statistics& s) { s.enemiesKilledByKillingBomber.OnEnemiesKilledByKillingBomber(4); }, S, S,
         "Blow up 4 enemies by killing bomber", "4/4|Blow up enemies by killing bomber"},
        {"kills with one gun", Make<KillWithSpecificGunObjective>([](auto& o) {
             // One kill with the named gun and one with another give 1 of 2: the second must not
             // count.
             o.amount = 2;
             o.gunType = GunType::RocketPrimary;
         }),
         [](Statistics& s) {
             s.gunKills.OnGunKill(GunType::RocketPrimary);
             s.gunKills.OnGunKill(GunType::BasePrimary);
         },
         U, F, "Kill 2 enemies with RocketPrimary", "1/2|Kill 2 enemies with RocketPrimary"},
        {"multi-kill chains", Make<ScoreMultikillsObjective>([](auto& o) { o.targetAmount = 1; }),
         [](Statistics& s) { s.multiKills.OnMultiKill(); }, S, S, "Score 1 multi-kills",
         "1/1|Score multi-kills"},
        {"a triple kill, highest two",
         Make<ScoreMultikillSizeObjective>([](auto& o) { o.multikillSize = MultikillSize::TripleKill; }),
         [](Statistics& s) { s.highestMultiKill.OnMultiKill(2); }, U, F, "Score triple kill",
         "2/3|Score triple kill"},
        {"crates", Make<DestroyCratesObjective>([](auto& o) { o.targetAmount = 1; }),
         [](Statistics& s) { s.cratesDestroyed.OnCrateDestroyed(); }, S, S, "Destroy 1 supply crates",
         "1/1|Destroy supply crates"},
        {"accuracy reached is judged only at the end",
         Make<ReachAccuracyObjective>([](auto& o) { o.targetAccuracy = 40; }),
         [](Statistics& s) { Shots(s, 10, 4); }, U, S, "Reach 40% accuracy", "40/40|Reach 40% accuracy"},
        {"accuracy missed", Make<ReachAccuracyObjective>([](auto& o) { o.targetAccuracy = 40; }),
         [](Statistics& s) { Shots(s, 10, 3); }, U, F, "Reach 40% accuracy", "30/40|Reach 40% accuracy"},
        {"12.5 % rounds down to even", Make<ReachAccuracyObjective>([](auto& o) { o.targetAccuracy = 13; }),
         [](Statistics& s) { Shots(s, 8, 1); }, U, F, "Reach 13% accuracy", "12/13|Reach 13% accuracy"},
        {"37.5 % rounds up to even", Make<ReachAccuracyObjective>([](auto& o) { o.targetAccuracy = 38; }),
         [](Statistics& s) { Shots(s, 8, 3); }, U, S, "Reach 38% accuracy", "38/38|Reach 38% accuracy"},
        {"one tower type only, none built", Make<DeploySpecificTowerObjective>([](auto& o) {
             // With this flag the challenge cannot succeed early, since another type may still be
             // built. Building nothing at all fails it at the end.
             o.specificTypeOnly = true;
             o.towerType = TowerType::Cannon;
         }),
         [](Statistics&) {}, U, F, "Deploy Cannon towers only", "0/1|Deploy Cannon towers only"},
        {"one tower type only, kept", Make<DeploySpecificTowerObjective>([](auto& o) {
             // The same setting with one allowed tower: it succeeds at the end, though the
             // progress text stays at "0/1".
             o.specificTypeOnly = true;
             o.towerType = TowerType::Cannon;
         }),
         [](Statistics& s) { s.towersBuilt.OnTowerBuilt(TowerType::Cannon); }, U, S,
         "Deploy Cannon towers only", "0/1|Deploy Cannon towers only"},
        {"one tower type only, another built after it", Make<DeploySpecificTowerObjective>([](auto& o) {
             o.specificTypeOnly = true;
             o.towerType = TowerType::Cannon;
         }),
         [](Statistics& s) {
             s.towersBuilt.OnTowerBuilt(TowerType::Cannon);
             // The other type breaks the condition for good, so the failure comes in the next
             // frame and the earlier Cannon does not help.
             s.towersBuilt.OnTowerBuilt(TowerType::Gauss);
         },
         F, F, "Deploy Cannon towers only", "0/1|Deploy Cannon towers only"},
        {"an amount of one tower type", Make<DeploySpecificTowerObjective>([](auto& o) {
             // Without the flag it is a plain count: the second Freeze tower settles it early.
             o.amount = 2;
             o.towerType = TowerType::Freeze;
         }),
         [](Statistics& s) {
             s.towersBuilt.OnTowerBuilt(TowerType::Freeze);
             s.towersBuilt.OnTowerBuilt(TowerType::Freeze);
         },
         S, S, "Deploy 2 Freeze towers", "2/2|Deploy 2 Freeze towers"},
        {"a count beyond the number table shows its end",
         Make<MaxMovesObjective>([](auto& o) { o.maxMoves = 5; }), [](Statistics& s) { Moves(s, 1500); }, F,
         F, "Max 5 moves", "999/5|Max moves"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MissionFixture m;
        m.Add<test::ScriptedObjective>();  // keeps the mission open
        IndeterminateObjectiveBase& challenge = row.make(m);
        challenge.optional = true;
        m.Start();
        // Fed after the start and before the single frame, in which the challenge looks at its
        // statistics and may resolve early.
        row.feed(*m.controller->statistics());
        m.tw.Frame();
        EXPECT_EQ(challenge.status(), row.afterFrame);
        // Turns an unresolved status into success or failure. One already resolved must keep its
        // status, as the rows with the same value in both columns show.
        challenge.TryFinish();
        EXPECT_EQ(challenge.status(), row.final);
        EXPECT_EQ(challenge.description(), row.description);
        const auto& t = challenge.stringOptimized;
        EXPECT_EQ(t[0] + t[1] + t[2] + "|" + t[3], row.shown);
        // Once judged, the challenge is switched off.
        EXPECT_FALSE(challenge.enabled());
    }
}

// Each case starts a new mission with a 10 second limit and checks the clock twice: after the
// fight and after the final judgement.
TEST(ChallengesTest, TheBossClockRunsInGameTimeBetweenTheCinematicAndTheKill) {
    struct Case {
        const char* name;
        double spawnedFor;  ///< game seconds the boss is fought; < 0: never spawned
        bool killed;
        bool paused;
        ObjectiveStatus afterFight;
        ObjectiveStatus final;
        std::string secondsLeft;
    };
    // 5.5 seconds of 10 leave 4.5, shown as "5"; 10.5 seconds overrun the limit and show "0", not
    // a negative number. The paused case is never killed and still succeeds at the end, because
    // its clock has not run out, whereas a boss that never spawned is a failure.
    for (const Case& c : {Case{"never spawned", -1.0, false, false, U, F, "10"},
                         Case{"killed in time", 5.5, true, false, U, S, "5"},
                         Case{"too slow", 10.5, false, false, F, F, "0"},
                         Case{"the clock stops while paused", 20.0, false, true, U, S, "10"}}) {
        SCOPED_TRACE(c.name);
        MissionFixture m;
        m.Add<test::ScriptedObjective>();
        auto& boss = m.Add<DefeatBossInUnderSecondsObjective>();
        boss.seconds = 10;
        boss.optional = true;
        m.Start();
        EXPECT_EQ(boss.description(), "Kill the boss in 10 seconds");
        // For the boss that never spawned nothing is reported, so the clock does not start and all
        // 10 seconds remain.
        if (c.spawnedFor >= 0.0) {
            // Paused before the boss appears, so none of the 20 seconds counts as game time.
            if (c.paused) TimeController::Pause();
            boss.SetBossSpawned(true);
            m.Seconds(c.spawnedFor);
            // Reported before the last frame, so that frame sees a dead boss with time still left.
            if (c.killed) boss.SetBossKilled(true);
            m.tw.Frame();
            // The pause is static state, not part of the fixture, so it must be lifted before the
            // next case or its clock would stand still.
            if (c.paused) TimeController::Resume();
        }
        EXPECT_EQ(boss.status(), c.afterFight);
        EXPECT_EQ(boss.stringOptimized[0], c.secondsLeft);
        // The clock uses only the first piece of the progress text; there is no "of how many" part
        // as in the table above.
        EXPECT_EQ(boss.stringOptimized[1] + boss.stringOptimized[2], "");
        boss.TryFinish();
        EXPECT_EQ(boss.status(), c.final);
    }
}

}  // namespace
