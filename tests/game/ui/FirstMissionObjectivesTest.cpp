// The shipped first mission's objectives panel through a lost run: the start-wave button is
// pressed in each preparation and nothing is shot, so the headquarters falls in the second wave;
// the panel is open in the strategic view and shut in the gunner view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveBase.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::SceneManager;

namespace {

// Holds a world with the shipped game and the mission objects the test reads. The order is Boot
// first, which fills the two pointers, and then Rows and PressStartWave, which use them unchecked.
class FirstMissionObjectives : public ::testing::Test {
protected:
    FirstMissionObjectives() {
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    // The time controller and the layers are static state that outlives the world, so they are put
    // back for the tests that follow in the same process. This body runs before the world member
    // is destroyed.
    ~FirstMissionObjectives() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // Goes through the start scene instead of loading the mission directly, because the mission is
    // loaded through the GameController, which is available once that scene is up.
    void Boot() {
        SceneManager::LoadSceneAsync(0);
        // Waits for the scene to be active and for the loader to be done, since the next load is
        // requested right after. The name is tested first, so the controller is not touched before
        // the start scene is active.
        for (int i = 0; i < 240; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == "start_scene" &&
                !GameController::instance->isLoadingScene())
                break;
        }
        GameController::instance->LoadScene("mission_01", true, false);
        for (int i = 0; i < 240; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == "mission_01" &&
                !GameController::instance->isLoadingScene())
                break;
        }
        // Two more frames let the mission's objects start before their pointers are taken.
        cw.tw().Frames(2);
        mission = MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
        overview = mission->objectivesOverview.get();
        ASSERT_NE(overview, nullptr);
    }
    /// Each row as "count description", with the count as the progress label shows it.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& p : overview->objectivePresenters())
            out.push_back(p->textLeftColumn->text + " " + p->textRightColumn->text);
        return out;
    }
    // Waits up to 3600 frames for a preparation stage, then presses the button until the stage
    // moves on. If preparation does not come, the second loop is skipped and the caller's own
    // checks have to notice it.
    void PressStartWave() {
        for (int i = 0; i < 60 * 60 && mission->missionStage != MissionStage::Preparation; ++i)
            cw.tw().Frame();
        engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1");
        for (int i = 0; i < 10 && mission->missionStage == MissionStage::Preparation; ++i) {
            // The button is looked up again on each frame, because it may be absent or may refuse
            // the press for a while; a press that returns false costs one frame and is tried
            // again, up to 180 times.
            for (int k = 0; k < 180; ++k) {
                engine::Transform* t = canvas ? canvas->transform().Find("StartWaveButton") : nullptr;
                auto* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
                if (button && button->Press()) break;
                cw.tw().Frame();
            }
            // Gives an accepted press time to change the stage before the outer loop decides
            // whether another attempt is needed.
            cw.tw().Frames(40);
        }
    }

    test::ContentWorld cw;
    // Both pointers are borrowed from the loaded mission scene and stay null until Boot has run.
    MissionController* mission = nullptr;
    ObjectivesOverview* overview = nullptr;
};

TEST_F(FirstMissionObjectives, TheRowsCountTheLostRunAndEndFailed) {
    Boot();
    ASSERT_EQ(overview->objectivePresenters().size(), 3u);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"0/2 Clear waves", "5/5 Protect the objective", "0/6 Kill enemies"}));
    // In row order: clearing waves is the primary objective, protecting the secondary, and killing
    // enemies the optional one.
    const engine::Color colours[] = {mission->objectivesOverviewPrimaryObjectiveColor,
                                     mission->objectivesOverviewSecondaryObjectiveColor,
                                     mission->objectivesOverviewOptionalObjectivesColor};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(overview->objectivePresenters()[i]->textLeftColumn->color == colours[i]) << i;

    // These references are kept through the whole run, so the later waits read each row's live
    // text.
    const ObjectivesOverview::ObjectivePresenter& protect = *overview->objectivePresenters()[1];
    const ObjectivesOverview::ObjectivePresenter& waves = *overview->objectivePresenters()[0];
    EXPECT_TRUE(overview->expanded()) << "open in the strategic view";
    PressStartWave();
    // In the gunner view the panel is shut down to its progress column.
    auto inGunnerView = [] {
        // Any missing link, from the navigator to its display, counts as not being in the gunner
        // view, so this can be polled at any time.
        CameraNavigator* navigator = CameraNavigator::instance.get();
        GunnerCameraGui* gui = navigator ? navigator->gunnerCameraGuiInstance() : nullptr;
        return gui && gui->gameObject().activeInHierarchy();
    };
    for (int i = 0; i < 60 * 10 && !inGunnerView(); ++i) cw.tw().Frame();
    ASSERT_TRUE(inGunnerView());
    // Leaves the panel time to finish sliding shut, because the width is compared with the fully
    // collapsed one.
    cw.tw().Frames(60);
    EXPECT_FALSE(overview->expanded());
    ASSERT_NE(overview->horizontalDragMenu(), nullptr);
    EXPECT_FLOAT_EQ(overview->horizontalDragMenu()->width(), overview->horizontalDragMenu()->collapsedWidth());
    // The first car at the headquarters takes one of its five.
    for (int i = 0; i < 60 * 60 && protect.textLeftColumn->text == "5/5"; ++i) cw.tw().Frame();
    // The wait ends at the first change of the text, so 4/5 proves that the first loss took
    // exactly one.
    EXPECT_EQ(protect.textLeftColumn->text, "4/5");
    for (int i = 0; i < 60 * 60 && waves.textLeftColumn->text == "0/2"; ++i) cw.tw().Frame();
    EXPECT_EQ(waves.textLeftColumn->text, "1/2");
    PressStartWave();
    // Stops at whichever result comes first within 7200 frames; the check after it then rejects a
    // victory as well as a timeout.
    for (int i = 0; i < 60 * 120 && mission->missionState == MissionState::Unresolved; ++i) cw.tw().Frame();
    ASSERT_EQ(mission->missionState, MissionState::Defeat);
    cw.tw().Frames(2);
    // Defeat fails all three rows, even the wave row that had already reached 1/2. Each swaps its
    // progress text for the defeat badge.
    for (const auto& p : overview->objectivePresenters()) {
        SCOPED_TRACE(p->textRightColumn->text);
        EXPECT_EQ(p->objective->status(), ObjectiveStatus::Failure);
        EXPECT_FALSE(p->textLeftColumn->enabled());
        EXPECT_TRUE(p->imageOverlay->enabled());
        EXPECT_EQ(p->imageOverlay->sprite, "ui/badge_defeat");
    }
}

}  // namespace
