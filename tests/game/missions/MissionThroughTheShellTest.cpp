// The shipped first mission reached as a player reaches it: booted from "Loading" to the
// campaign map, then loaded by the application controller. Its start offers the tutorial
// picture once; its victory lands in the application controller's profile and the save file.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/missions/MissionController.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::SceneManager;

namespace {

class MissionThroughTheShell : public ::testing::Test {
protected:
    MissionThroughTheShell() { test::PrepareShippedGame(cw); }
    ~MissionThroughTheShell() override { TimeController::Reset(); }

    void RunUntilLoaded(const std::string& scene) {
        for (int i = 0; i < 120; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == scene && !GameController::instance->isLoadingScene())
                return;
        }
        FAIL() << "'" << scene << "' did not finish loading";
    }
    /// Presses the start-wave button as soon as it takes the press, within `seconds`.
    bool PressStartWave(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1");
            engine::Transform* button = canvas ? canvas->transform().Find("StartWaveButton") : nullptr;
            if (button && button->gameObject().GetComponent<engine::Button>()->Press()) return true;
            cw.tw().Frame();
        }
        return false;
    }
    bool TutorialShowing() {
        GameControllerRecurrent* recurrent = GameController::instance->recurrentInstance();
        TutorialController* tutorial = recurrent ? recurrent->tutorialControllerInstance() : nullptr;
        return tutorial && tutorial->canvas()->enabled() &&
               tutorial->canvas()->gameObject().activeInHierarchy();
    }

    test::ContentWorld cw;
};

TEST_F(MissionThroughTheShell, TheFirstMissionOffersTheTutorialOnceAndRecordsItsVictory) {
    SceneManager::LoadSceneAsync(0);
    RunUntilLoaded("start_scene");
    for (const bool firstTime : {true, false}) {
        SCOPED_TRACE(firstTime ? "first visit" : "second visit");
        GameController::instance->LoadScene("mission_01", true, false);
        RunUntilLoaded("mission_01");
        cw.tw().Frame();
        EXPECT_EQ(TutorialShowing(), firstTime);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstMissionStart", 0), 1);
        // Wave 1; after it, one warning about the two build points it gave, then wave 2.
        ASSERT_TRUE(PressStartWave(2.0));
        cw.tw().Frames(60 * 8);
        ASSERT_TRUE(PressStartWave(2.0));
        cw.tw().Frame();
        ASSERT_TRUE(PressStartWave(1.0));
        cw.tw().Frames(60 * 12);
        MissionController* mission = MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->missionState, MissionState::Victory);
        const auto& profile = GameController::instance->playerProfile;
        ASSERT_NE(profile, nullptr);
        ASSERT_EQ(profile->missions.Count(), 1);
        EXPECT_EQ(profile->missions.TryGetValue("mission_01")->highestStarCount, 2);
        EXPECT_EQ(profile->missions.TryGetValue("mission_01")->highscore, 500);
        EXPECT_EQ(PlayerProfile::LoadFromFile()->missions.Count(), 1);
        GameController::instance->BackToMainMenu(true);
        RunUntilLoaded("start_scene");
    }
}

}  // namespace
