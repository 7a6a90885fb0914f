// The mission's end: which objective sets and statuses end it, how, with how many stars and
// which bonus; when the end lands (real time, also while paused); that a victory is recorded
// once; the start-wave button; the stage change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/Boss.h"
#include "game/missions/ScoreDefinition.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;
using engine::LogLevel;
using test::MissionFixture;
using test::ScriptedIndeterminate;
using test::ScriptedObjective;

namespace {

// Plays whole missions with scripted objectives and checks how they end. The first test is a
// table: a row becomes objectives on a MissionFixture, the mission runs for four seconds, and the
// controller, the end panel, the profile record and the objective statuses are compared with the
// row. The second test changes an outcome in mid-mission and brackets the moment the end lands,
// with a boss, a pause and a defeat mixed in. Objectives are added before Start, but outcomes may
// change later because Evaluate returns the field as it stands.
constexpr ObjectiveStatus U = ObjectiveStatus::Unresolved;
constexpr ObjectiveStatus S = ObjectiveStatus::Success;
constexpr ObjectiveStatus F = ObjectiveStatus::Failure;

/// One objective of a row: its class, optional flag, outcome, early status (indeterminate
/// only) and bonus.
struct ObjectiveRow {
    // Fixed and Indeterminate fill these fields by position, so a new order here has to be
    // followed there; swapping the two neighbouring bools would still compile.
    bool indeterminate = false;
    bool optional = false;
    ObjectiveStatus outcome = U;
    ObjectiveStatus early = S;
    int bonus = 0;
};
// The early status is only a filler here, since the test copies it to indeterminate objectives
// alone.
ObjectiveRow Fixed(ObjectiveStatus outcome, bool optional = false, int bonus = 0) {
    return {false, optional, outcome, U, bonus};
}
// `outcome` is what Evaluate returns, and `early` is what an objective still open takes at the
// final evaluation. So (U, S) ends as S and (U, F) as F, while (F, S) ends as F because its own
// outcome came first.
ObjectiveRow Indeterminate(ObjectiveStatus outcome, ObjectiveStatus early, bool optional = false,
                           int bonus = 0) {
    return {true, optional, outcome, early, bonus};
}

struct Row {
    const char* name;
    std::vector<ObjectiveRow> objectives;
    MissionState end;
    // Compared only when the mission ends, as is the final score on the panel; in a row that stays
    // Unresolved the zero is not checked against the panel.
    int stars;
    int score;
    // Matched by index with the objectives in the order they were added.
    std::vector<ObjectiveStatus> statuses;  ///< of the objectives after the end
    bool unresolvedFinalEvaluation = false;
};

TEST(MissionOutcomeTest, ObjectiveSetsAndStatusesDecideTheEndTheStarsAndTheBonus) {
    // Two rows traced: S, optional F worth 100 and optional S worth 50 give one star plus one, and
    // 50 points, because a failed objective pays nothing. S, F, U and optional U is a defeat that
    // turns both open objectives into F, while the earlier S keeps its status.
    const std::vector<Row> rows = {
        {"no objectives never ends", {}, MissionState::Unresolved, 0, 0, {}},
        {"an open mandatory objective keeps it going", {Fixed(U)}, MissionState::Unresolved, 0, 0, {U}},
        {"a mandatory success wins with one star", {Fixed(S)}, MissionState::Victory, 1, 0, {S}},
        {"an optional success adds a star and its bonus",
         {Fixed(S), Fixed(S, true, 100)},
         MissionState::Victory,
         2,
         100,
         {S, S}},
        {"an optional failure only lowers the stars",
         {Fixed(S), Fixed(F, true, 100), Fixed(S, true, 50)},
         MissionState::Victory,
         2,
         50,
         {S, F, S}},
        {"only optional objectives win at once", {Fixed(F, true, 100)}, MissionState::Victory, 1, 0, {F}},
        {"only indeterminate objectives win at once after the final evaluation",
         {Indeterminate(U, S), Indeterminate(S, F, true, 30)},
         MissionState::Victory,
         2,
         30,
         {S, S}},
        {"a final evaluation that fails still wins",
         {Fixed(S), Indeterminate(U, F), Indeterminate(F, S, true, 30)},
         MissionState::Victory,
         1,
         0,
         {S, F, F}},
        {"an outcome the final evaluation cannot settle is logged and the victory goes on",
         {Fixed(S), Indeterminate(U, U)},
         MissionState::Victory,
         1,
         0,
         {S, U},
         true},
        {"a mandatory failure after a success defeats with no stars",
         {Fixed(S), Fixed(F), Fixed(U), Fixed(U, true)},
         MissionState::Defeat,
         0,
         0,
         {S, F, F, F}},
        {"a mandatory failure at the first index beats the victory of the others",
         {Fixed(F), Fixed(S), Fixed(S, true, 100)},
         MissionState::Defeat,
         0,
         0,
         {F, S, S}},
        {"an indeterminate objective failing early defeats",
         {Fixed(S), Indeterminate(F, F)},
         MissionState::Defeat,
         0,
         0,
         {S, F}},
        {"an optional failure never defeats",
         {Fixed(U), Indeterminate(F, F, true)},
         MissionState::Unresolved,
         0,
         0,
         {U, F}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the fixture so that it is destroyed after it: the objectives hold raw
        // pointers to these definitions for as long as the world lives.
        std::vector<std::unique_ptr<ScoreDefinition>> bonuses;
        MissionFixture m;
        std::vector<ObjectiveBase*> objectives;
        for (const ObjectiveRow& entry : row.objectives) {
            ObjectiveBase* objective = nullptr;
            if (entry.indeterminate) {
                auto& o = m.Add<ScriptedIndeterminate>();
                o.outcome = entry.outcome;
                o.early = entry.early;
                objective = &o;
            } else {
                auto& o = m.Add<ScriptedObjective>();
                o.outcome = entry.outcome;
                objective = &o;
            }
            objective->optional = entry.optional;
            // A bonus of 0 means that no score definition is attached at all.
            if (entry.bonus) {
                bonuses.push_back(std::make_unique<ScoreDefinition>());
                bonuses.back()->_value = entry.bonus;
                // The pointer survives growth of the vector, since only the owning unique_ptr
                // moves and not the definition itself.
                objective->optionalObjectiveScoreDefinition = bonuses.back().get();
            }
            objectives.push_back(objective);
        }
        // Announced before Start, because the final evaluation happens while the mission runs.
        if (row.unresolvedFinalEvaluation)
            m.tw.log().ExpectError("Objective final evaluates to Unresolved status.");
        m.Start();
        // Longer than the 3 second delay of a mission without a boss, so an end that is coming has
        // landed by now. The fixture counts 60 frames to the second, which makes this 240 frames.
        m.Seconds(4.0);
        EXPECT_EQ(m.controller->missionState, row.end);
        EXPECT_EQ(m.controller->playerScore, row.score);
        if (row.end != MissionState::Unresolved) {
            // Exactly one showing: an end handled twice would give 2.
            EXPECT_EQ(m.presenter->shown(), 1);
            EXPECT_EQ(m.presenter->missionState(), row.end);
            EXPECT_EQ(m.presenter->starCount(), row.stars);
            EXPECT_EQ(m.presenter->finalScore(), row.score);
        } else {
            EXPECT_EQ(m.presenter->shown(), 0);
        }
        // Only a victory is recorded.
        const auto record = m.profile->GetMissionStatus(*m.definition);
        ASSERT_EQ(record != nullptr, row.end == MissionState::Victory);
        if (record) EXPECT_EQ(record->highestStarCount, row.stars);
        for (size_t i = 0; i < row.statuses.size(); ++i)
            EXPECT_EQ(objectives[i]->status(), row.statuses[i]) << i;
    }
}

// ---------------------------------------------------------------- timing

struct Timing {
    bool boss;
    bool paused;
    bool defeat;
    // Seconds from the start of the end routine to the change of state: 3 without a boss mission,
    // 5 with one, in the rows below.
    float delay;
};

TEST(MissionOutcomeTest, TheEndLandsAfterItsDelayOfRealTimeAlsoWhilePausedAndIsRecordedOnce) {
    for (const Timing t : {Timing{false, false, false, 3.0f}, Timing{true, false, false, 5.0f},
                           Timing{false, true, false, 3.0f}, Timing{true, true, true, 5.0f}}) {
        SCOPED_TRACE(std::string(t.boss ? "boss " : "") + (t.paused ? "paused " : "") +
                     (t.defeat ? "defeat" : "victory"));
        MissionFixture m;
        auto& objective = m.Add<ScriptedObjective>();
        if (t.boss) {
            // The last group of the last wave holds a boss; the wave objective itself is left
            // out of the outcome (optional).
            auto& waves = m.AddWaves(1);
            waves.optional = true;
            auto* bossTemplate = engine::GameObject::Create("BossTemplate");
            bossTemplate->SetActive(false);
            waves.waves[0].groups[0].spawner = m.AddSpawner("Spawner", engine::Vector3(0, 0, 50));
            // AddWaves leaves its group without appearances. This one entry sits in the only group
            // of the only wave, which is also the last group of the last wave, so the boss makes
            // it a boss mission.
            waves.waves[0].groups[0].appearances.resize(1);
            waves.waves[0].groups[0].appearances[0].enemyTemplate = bossTemplate->AddComponent<Boss>();
        }
        m.Start();
        // Gives the mission some play time before the end, so the paused rows have a running clock
        // to compare with.
        m.Seconds(1.0);
        if (t.boss) {
            // The address is compared, so the point of interest must be the appearance stored in
            // the objective and not a copy of it.
            auto* waves = m.definition->GetObjective<ClearAllWavesObjective>();
            EXPECT_EQ(m.controller->GetPointOfInterest().appearance,
                      &waves->waves[0].groups[0].appearances[0]);
        } else {
            EXPECT_EQ(m.controller->GetPointOfInterest().appearance, nullptr);
        }
        const float playedBeforeEnd = m.controller->missionPlayTime();
        // Paused before the outcome changes, so both the resolving of the objective and the whole
        // delay have to work while play stands still.
        if (t.paused) TimeController::Pause();
        objective.outcome = t.defeat ? F : S;
        m.tw.Frame();  // the objective resolves after this frame
        m.tw.Frame();  // the controller sees it: the end routine starts
        const std::string delayed = t.defeat ? "SetDefeatGameStateDelayed" : "SetVictoryGameStateDelayed";
        EXPECT_TRUE(m.tw.log().Contains(LogLevel::Info, delayed));
        // The two waits bracket the end: for a delay of 3 they run 177 and then 6 frames, so the
        // state must change around frame 180, neither before the first check nor after the second.
        m.Seconds(t.delay - 0.05);
        EXPECT_EQ(m.controller->missionState, MissionState::Unresolved);
        m.Seconds(0.1);
        EXPECT_EQ(m.controller->missionState, t.defeat ? MissionState::Defeat : MissionState::Victory);
        // Longer than either delay, so a second end routine would have had time to show the panel
        // again.
        m.Seconds(6.0);
        EXPECT_EQ(m.presenter->shown(), 1);
        // Paused play does not count.
        if (t.paused) EXPECT_NEAR(m.controller->missionPlayTime(), playedBeforeEnd, 1e-4);
        if (t.defeat) {
            EXPECT_EQ(m.presenter->starCount(), 0);
            // A defeat leaves no record in the profile, so the checks on the recorded victory are
            // skipped.
            EXPECT_EQ(m.profile->missions.Count(), 0);
            continue;
        }
        // Recorded once: one record, and the play time added once.
        ASSERT_EQ(m.profile->missions.Count(), 1);
        // A victory recorded twice would add the clear time twice and make the total too large.
        EXPECT_FLOAT_EQ(m.profile->totalPlayTime, m.controller->statistics()->missionClearTime.GetValueRaw());
    }
}

}  // namespace
