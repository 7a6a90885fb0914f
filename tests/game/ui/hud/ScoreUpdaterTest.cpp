// The first mission's score and build-point counters, as shipped (their labels are laid out
// with the game's font, which the counters read their numbers from).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/EnergyBudgetUpdater.h"
#include "game/ui/hud/ScoreUpdater.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

// A missing canvas, child or label all give null, so the callers' ASSERT_NE reports a changed
// scene instead of crashing.
engine::TextLabel* Label(engine::Canvas* canvas, const char* path) {
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::TextLabel>() : nullptr;
}

TEST(ScoreUpdater, StartsAtZeroCountsUpAndShowsAScoreChangedTwiceInAFrameOnceWithTheLastValue) {
    test::ShippedGameRun run;
    run.Load("mission_01");
    MissionController* mission = MissionController::instance.get();
    engine::TextLabel* score = Label(mission->canvasStage2.get(), "Score");
    ASSERT_NE(score, nullptr);
    mission->canvasStage2->gameObject().SetActive(true);  // shown in the conflict
    auto* updater = score->gameObject().GetComponent<ScoreUpdater>();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(score->text, "0");
    // Both values are set before a frame runs, so the updater first looks when the score is
    // already 1000, and 150 must leave no trace.
    mission->playerScore = 150;
    mission->playerScore = 1000;
    run.cw.tw().Frame();
    EXPECT_EQ(updater->lastScore(), 1000);
    run.cw.tw().Frames(45);  // the count's delay and half of it
    const int shown = std::stoi(score->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1000) << "counting up from 0, not from 150";
    // With the 45 frames before, this is 135 frames, 2.25 s at 60 a second, by which time the
    // delay and the whole count must be over.
    run.cw.tw().Frames(90);
    EXPECT_EQ(score->text, "1000");
}

TEST(EnergyBudgetUpdater, ShowsTheBuildPointsFromTheStartAndCountsTheirChanges) {
    test::ShippedGameRun run;
    run.Load("mission_01");
    MissionController* mission = MissionController::instance.get();
    engine::TextLabel* points = Label(mission->canvasStage1.get(), "BuildPoints");
    ASSERT_NE(points, nullptr);
    run.cw.tw().Frame();
    // One frame is enough: the starting budget is shown at once, not counted up from 0.
    EXPECT_EQ(points->text, std::to_string(mission->remainingEnergyBudget));
    // There must be a point to take away, or the next step would make the budget negative.
    ASSERT_GT(mission->remainingEnergyBudget, 0);
    mission->remainingEnergyBudget -= 1;
    run.cw.tw().Frames(130);
    EXPECT_EQ(points->text, std::to_string(mission->remainingEnergyBudget));
    // The updater's remembered value is checked apart from the text, since the text reaches it
    // only after counting.
    EXPECT_EQ(points->gameObject().GetComponent<EnergyBudgetUpdater>()->lastRemainingEnergyBudget(),
              mission->remainingEnergyBudget);
}

}  // namespace
