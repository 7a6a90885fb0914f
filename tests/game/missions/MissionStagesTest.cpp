// The stages of a mission: the start-wave button, the conflict stage it leads to, the wave's
// delayed start and the return to preparation; the start of a mission without build points
// or waves; the tutorial picture's flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawner.h"
#include "game/missions/TutorialController.h"
#include "game/shell/foundation/Errors.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;
using engine::LogLevel;
using test::MissionFixture;

namespace {

// The cycle runs twice because the warning depends on the build points left. With 3, the first
// press only warns and the second starts the conflict; with 0, the first press starts it. The
// waits after that are the same.
TEST(MissionStagesTest, StartWaveButtonWarnsOnceAboutUnspentBuildPointsThenStartsTheConflict) {
    for (const int budget : {3, 0}) {
        SCOPED_TRACE("build points " + std::to_string(budget));
        MissionFixture m;
        m.definition->energyBudget = budget;
        auto& waves = m.AddWaves(2);
        waves.waves[0].energyBudgetReward = 5;
        // What the world looks like when the stage change is announced.
        std::vector<std::string> journal;
        // Added before Start so that the opening Preparation is recorded too. Each entry notes the
        // view and the preparation canvas at the moment of the call, which pins the order of those
        // changes against the announcement.
        m.controller->OnMissionStageChanged.AddListener([&](MissionStage stage) {
            journal.push_back(std::string(stage == MissionStage::Conflict ? "Conflict" : "Preparation") +
                              (m.navigator->currentTower() ? " tower" : " strategic") +
                              (m.controller->canvasStage1->gameObject().activeSelf() ? " canvas1" : ""));
        });
        m.Start();
        m.tw.Frames(2);
        EXPECT_EQ(m.controller->missionStage, MissionStage::Preparation);
        EXPECT_EQ(m.controller->remainingEnergyBudget, budget);
        EXPECT_FALSE(m.controller->canvasStage2->gameObject().activeSelf());
        // The first wave is already placed during preparation and waits there as Spawned until the
        // conflict starts it.
        ASSERT_EQ(waves.currentWaveIndex(), 0);
        EXPECT_EQ(waves.currentWave()->state, ClearAllWavesObjective::WaveState::Spawned);

        m.controller->OnStartWaveButtonClicked();
        if (budget > 0) {
            EXPECT_EQ(m.notifications->currentNotification(), &m.unspentBuildPoints) << "the warning, at once";
            EXPECT_FALSE(m.fade->isFading());
            m.Seconds(1.0);
            EXPECT_EQ(m.controller->missionStage, MissionStage::Preparation);
            m.controller->OnStartWaveButtonClicked();
        }
        EXPECT_TRUE(m.notifications->queue().empty()) << "no second warning";
        EXPECT_TRUE(m.fade->isFading());
        // The fade ends after its half second of real time and calls SetMissionStage2.
        m.Seconds(0.45);
        EXPECT_EQ(m.controller->missionStage, MissionStage::Preparation);
        // Waits at most ten frames and stops on the frame the stage changes. The later waits count
        // from that moment, so a longer fixed wait here would use up their margin of 0.1 s.
        for (int frame = 0; frame < 10 && m.controller->missionStage == MissionStage::Preparation; ++frame)
            m.tw.Frame();
        EXPECT_EQ(m.controller->missionStage, MissionStage::Conflict);
        // The tower counts as current from the start of the glide, not from its end; the canvas
        // below is what waits for the arrival.
        EXPECT_EQ(m.navigator->currentTower(), m.tower);
        EXPECT_TRUE(m.tw.log().Contains(LogLevel::Info, "SetMissionStage2"));
        // The conflict canvas shows once the view has glided into the tower.
        EXPECT_FALSE(m.controller->canvasStage2->gameObject().activeSelf());
        m.Seconds(m.navigator->duration + 0.05);
        EXPECT_TRUE(m.controller->canvasStage2->gameObject().activeSelf());
        // The wave starts 3 s of game time after the conflict began.
        m.Seconds(2.9 - m.navigator->duration - 0.05);
        // The two waits add up to 2.9 s whatever the glide's duration, just short of the 3 s
        // delay; the next 0.2 s passes it at 3.1 s. This needs a glide shorter than 2.85 s.
        EXPECT_EQ(waves.currentWave()->state, ClearAllWavesObjective::WaveState::Spawned);
        m.Seconds(0.2);
        EXPECT_NE(waves.currentWave()->state, ClearAllWavesObjective::WaveState::Spawned);
        // Cleared (no enemies): the reward at once, the banner 1.5 s later, the next wave and
        // preparation 2 s after that.
        m.tw.Frames(2);
        // The reward is added to what was left unspent: 3 + 5 = 8 in the first round, 0 + 5 = 5 in
        // the second.
        EXPECT_EQ(m.controller->remainingEnergyBudget, budget + 5);
        m.Seconds(3.6);
        EXPECT_EQ(waves.wavesCleared(), 1);
        EXPECT_EQ(waves.currentWaveIndex(), 1);
        EXPECT_EQ(m.controller->missionStage, MissionStage::Preparation);
        EXPECT_EQ(waves.currentWave()->state, ClearAllWavesObjective::WaveState::Spawned);
        EXPECT_EQ(waves.waves[0].state, ClearAllWavesObjective::WaveState::Destroyed);
        // Back in preparation the view is still on its way home from the tower.
        EXPECT_EQ(journal, (std::vector<std::string>{"Preparation strategic canvas1", "Conflict tower",
                                                     "Preparation tower canvas1"}));
        m.Seconds(0.1);
        EXPECT_EQ(m.navigator->currentTower(), nullptr);
        EXPECT_FALSE(m.controller->canvasStage2->gameObject().activeSelf());
    }
}

TEST(MissionStagesTest, LastWaveClearedWinsTheMission) {
    MissionFixture m;
    auto& waves = m.AddWaves(1);
    m.Start();
    // One press is enough only while the fixture's definition leaves no build points unspent;
    // otherwise it would just warn and the waits below would end too early.
    m.controller->OnStartWaveButtonClicked();
    // 0.6 s for the half second fade, 3.1 s for the wave's 3 s delay and 3.6 s for the 1.5 s and 2
    // s after the clearing: 7.3 s in all, each part with 0.1 s to spare.
    m.Seconds(0.6 + 3.1 + 3.6);
    EXPECT_EQ(waves.status(), ObjectiveStatus::Success);
    EXPECT_EQ(waves.stringOptimized[0] + waves.stringOptimized[1] + waves.stringOptimized[2], "1/1");
    EXPECT_EQ(waves.description(), "Clear 1 wave");
    m.Seconds(3.1);
    EXPECT_EQ(m.controller->missionState, MissionState::Victory);
    // With no next wave to prepare, the mission is won without a return to Preparation.
    EXPECT_EQ(m.controller->missionStage, MissionStage::Conflict);
    EXPECT_EQ(m.profile->missions.Count(), 1);
}

// A scripted objective takes the place of waves. Without build points there is nothing to prepare,
// so the conflict starts by itself, checked at 0.9 s and 1.1 s; with a beacon the mission stays in
// preparation.
TEST(MissionStagesTest, WithoutBuildPointsOrWavesTheConflictBeginsOneSecondAfterTheStart) {
    for (const bool beacons : {false, true}) {
        SCOPED_TRACE(beacons ? "with build points" : "without build points");
        MissionFixture m;
        m.Add<test::ScriptedObjective>();
        if (beacons) {
            auto* root = engine::GameObject::Create("Beacons");
            auto* beacon = engine::GameObject::Create("Beacon");
            beacon->transform().SetParent(&root->transform());
            beacon->AddComponent<SpawnBeacon>();
            beacon->SetActive(false);
            auto* spawnerObject = engine::GameObject::Create("TowerSpawner");
            // Kept inactive so that spawnersRoot is set before the spawner's object becomes
            // active.
            spawnerObject->SetActive(false);
            spawnerObject->AddComponent<TowerSpawner>()->spawnersRoot = root;
            spawnerObject->SetActive(true);
        }
        m.Start();
        EXPECT_EQ(m.controller->canvasStage1->gameObject().activeSelf(), beacons);
        m.Seconds(0.9);
        EXPECT_EQ(m.controller->missionStage, MissionStage::Preparation);
        m.Seconds(0.2);
        EXPECT_EQ(m.controller->missionStage, beacons ? MissionStage::Preparation : MissionStage::Conflict);
    }
}

TEST(MissionStagesTest, ScoreGoesUpByTheDefinitionAndAMissingOneIsLogged) {
    MissionFixture m;
    m.Add<test::ScriptedObjective>();
    m.Start();
    ScoreDefinition kill;
    kill._value = 25;
    m.controller->IncreaseScore(&kill);
    m.controller->IncreaseScore(&kill);
    // The error is declared before the call that logs it. The null definition adds nothing, so the
    // score stays at 25 + 25 = 50.
    m.tw.log().ExpectError("Argument 'scoreDefinition' is null.");
    m.controller->IncreaseScore(nullptr);
    EXPECT_EQ(m.controller->playerScore, 50);
}

// ---------------------------------------------------------------- tutorial

class TutorialTest : public ::testing::Test {
protected:
    // Builds a panel on an object kept inactive until its fields are wired. Each call makes
    // another one, so what carries over between calls is the stored preferences, not panel state.
    TutorialController& Panel() {
        auto* object = engine::GameObject::Create("Tutorial");
        object->SetActive(false);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetEnabled(false);
        auto* tutorial = object->AddComponent<TutorialController>();
        tutorial->_canvas = canvas;
        tutorial->_image = object->AddComponent<engine::Image>();
        auto* fade = object->AddComponent<FadeInOut>();
        // Dismissing starts the fade; the panel is hidden by this listener when the fade is over.
        // The captured pointer is a component of the same object as the fade.
        fade->onFadedOut.AddListener([tutorial] { tutorial->HideTutorial(); });
        tutorial->_panelFadeInOut = fade;
        tutorial->_okButton =
            engine::GameObject::Create("OkButton", &object->transform())->AddComponent<engine::Button>();
        tutorial->_tutorial1Sprite = "tutorial/first_mission";
        object->SetActive(true);
        return *tutorial;
    }
    // Declared before the world, so it is created first and destroyed after it.
    test::TempFolder tmp;
    test::TestWorld tw;
};

TEST_F(TutorialTest, TheFlagIsStoredWhenThePictureIsDismissedAndTheMenuShowsItWhateverTheFlag) {
    struct Step {
        const char* what;
        // True for the menu's showing: the stored flag neither prevents it nor is written when it
        // is dismissed.
        bool skipStoredFlag;
        bool dismiss;  // OK pressed after showing
        bool shown;
        int flagAfter;
    };
    // The steps build on one another and must keep this order: the flag reads 0, 1, 1, 1 after
    // them, and the third is not shown because the second was dismissed.
    const std::vector<Step> steps = {
        {"a fresh player who quits with it open", false, false, true, 0},
        {"sees it again, and dismisses it", false, true, true, 1},
        {"then never again", false, false, false, 1},
        {"the menu shows it every time", true, true, true, 1},
    };
    engine::PlayerPrefs::DeleteAll();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        TutorialController& tutorial = Panel();
        EXPECT_EQ(tutorial.canvas()->sortingOrder, TutorialController::SortingOrder);
        const int before = engine::PlayerPrefs::GetInt("FirstMissionStart", 0);
        tutorial.ShowTutorialIfNecessary(TutorialOpportunity::FirstMissionStart, step.skipStoredFlag);
        EXPECT_EQ(tutorial.isShown(), step.shown);
        EXPECT_EQ(tutorial._image->sprite, step.shown ? "tutorial/first_mission" : "");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstMissionStart", 0), before)
            << "nothing is written on showing";
        if (step.dismiss) {
            tutorial._okButton->onClick.Invoke();
            tw.Frames(40);  // the fade takes 0.5 s
            EXPECT_FALSE(tutorial.isShown()) << "faded out and hidden";
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstMissionStart", 0), step.flagAfter);
    }
    // The menu's showing, dismissed, leaves an unset flag unset; shown from the menu while the
    // first showing is still up, the first showing's flag is still written on dismissal.
    engine::PlayerPrefs::DeleteAll();
    TutorialController& fromMenu = Panel();
    fromMenu.ShowTutorialIfNecessary(TutorialOpportunity::FirstMissionStart, true);
    fromMenu.Dismiss();
    // HasKey and not GetInt, whose default of 0 would look the same as a stored 0.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstMissionStart"));
    TutorialController& both = Panel();
    both.ShowTutorialIfNecessary(TutorialOpportunity::FirstMissionStart, false);
    both.ShowTutorialIfNecessary(TutorialOpportunity::FirstMissionStart, true);
    both.Dismiss();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstMissionStart", 0), 1);
    // The cast makes a value the controller does not accept; it throws even when the stored flag
    // is skipped.
    EXPECT_THROW(Panel().ShowTutorialIfNecessary(static_cast<TutorialOpportunity>(3), true),
                 ArgumentOutOfRangeError);
}

}  // namespace
