// The first mission manned with the keyboard and the mouse, as the headless run plays the
// script at 1920 x 1080: the waves started, then the mouse holds the primary fire button for
// two seconds while the aim keys turn the tower, and clicks the zoom button, the second weapon
// and the second station. No controller is connected, so the game is in touch mode: the mouse
// presses the display as a finger would.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/GunnerCamera.h"
#include "game/camera/SplineController.h"
#include "game/combat/Tower.h"
#include "game/combat/WeaponSelector.h"
#include "game/controls/JoystickController.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/mission_01_gunner_keyboard_mouse.json";

float Yaw(const game::Tower& tower) {
    return engine::EulerAngles(tower.yAxisTransform->localRotation()).y;
}

TEST(GunnerRun, TheMouseFiresZoomsSwitchesTheWeaponAndTheStationWhileTheKeysAim) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    const int width = engine::Display::systemWidth(), height = engine::Display::systemHeight();
    engine::Display::SetSystemSize(1920, 1080);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    auto script = engine::InputScript::Load(kScript);
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));

    cw.tw().Frames(300);
    game::MissionController* mission = game::MissionController::instance.get();
    ASSERT_TRUE(mission);
    game::Tower* tower = mission->playerTower.get();
    ASSERT_TRUE(tower);
    game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
    ASSERT_TRUE(navigator && navigator->currentTower() == tower) << "in the gunner view";
    const float yawBefore = Yaw(*tower);
    EXPECT_EQ(mission->statistics()->accuracy.shotsFired(), 0);

    cw.tw().Frames(122);  // the fire button held for two seconds, the aim key with it
    const int shots = mission->statistics()->accuracy.shotsFired();
    EXPECT_GE(shots, 3) << "a half-second cooldown, held for two seconds";
    EXPECT_GT(std::abs(Yaw(*tower) - yawBefore), 1.0f) << "the key turned the tower";

    cw.tw().Frames(100);  // zoom, weapon and station clicked
    ASSERT_FALSE(player.failed()) << player.error();
    game::GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance();
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->zoomButtonRichText()->text, "2x");
    auto* zoom = navigator->gunnerCameraInstance()->gameObject().GetComponent<game::CameraZoomWithLevels>();
    EXPECT_EQ(zoom->selectedZoomLevelIndex(), 1);
    auto* selector = tower->gameObject().GetComponent<game::WeaponSelector>();
    EXPECT_EQ(selector->currentWeaponIndex(), 1) << "the rocket slot";
    game::SplineController* rail = navigator->splineController();
    ASSERT_TRUE(rail && gui->stationList);
    const auto& stations = gui->stationList->splineStops();
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_EQ(rail->targetSplineStop(), stations[1].get()) << "the second stop";
    EXPECT_EQ(mission->statistics()->accuracy.shotsFired(), shots) << "released: no more shots";
    engine::Display::SetSystemSize(width, height);
}

TEST(GunnerRun, TheScriptRunsHeadlessAtFullHdWithoutAnError) {
    const fs::path source = GUNWARD_SOURCE_DIR;
    test::TempFolder folder;  // the run's files stay out of the player's data folder
    const test::GameRun run = test::RunGame(
        source, {"--headless", "--scene", "mission_01", "--size", "1920x1080", "--frames", "600", "--input",
                 kScript.string(), "--data-dir", folder.data().string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[exception]"), std::string::npos) << run.output;
}

}  // namespace
