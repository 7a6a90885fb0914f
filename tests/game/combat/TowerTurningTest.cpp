// The player's turning of the shipped tower in the first mission: the aim keys (and the
// on-screen stick, which feeds the same axes) held for a number of frames at each zoom level,
// with the ramp that speeds a full deflection up after a short delay, and the pitch keys within
// their limits.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/Tower.h"
#include "game/controls/VirtualJoystick.h"
#include "game/missions/MissionController.h"
#include "tests/support/ShippedGame.h"

namespace {

class ShippedTowerTurning : public ::testing::Test {
protected:
    void SetUp() override {
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
        cw.tw().Frames(45);
        mission = game::MissionController::instance.get();
        ASSERT_TRUE(mission);
        engine::Transform* found = mission->canvasStage1->transform().Find("StartWaveButton");
        ASSERT_TRUE(found);
        auto* start = found->gameObject().GetComponent<engine::Button>();
        start->Press();
        cw.tw().Frames(30);
        start->Press();  // the first press only warns of the unspent build points
        cw.tw().Frames(240);
        tower = mission->playerTower.get();
        navigator = game::CameraNavigator::instance.get();
        ASSERT_TRUE(tower && navigator && navigator->currentTower() == tower) << "in the gunner view";
        ASSERT_TRUE(tower->IsPlayerControlled());
        zoom = navigator->gunnerCameraInstance()->cameraZoomWithLevels();
        ASSERT_TRUE(zoom);
    }
    /// The key held from the next frame for `frames` frames, then let go (a script of the
    /// two steps).
    void Hold(const std::string& key, int frames) {
        const int64_t next = engine::Time::frameCount() + 1;
        const std::string text = "[{\"frame\": " + std::to_string(next) +
                                 ", \"step\": \"key down\", \"key\": \"" + key +
                                 "\"}, {\"frame\": " + std::to_string(next + frames) +
                                 ", \"step\": \"key up\", \"key\": \"" + key + "\"}]";
        auto script = engine::InputScript::Parse(text, "hold");
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
        cw.tw().Frames(frames + 1);
    }
    test::ContentWorld cw;
    game::MissionController* mission = nullptr;
    game::Tower* tower = nullptr;
    game::CameraNavigator* navigator = nullptr;
    game::CameraZoomWithLevels* zoom = nullptr;
};

// 80, 40 and 20 degrees a second at 1x, 2x and 4x; held fully over, a quarter of a second at
// that speed, then a linear ramp to 1.5 times it over one second.
TEST_F(ShippedTowerTurning, EachZoomLevelTurnsAtItsSpeedAndTheHeldKeyRampsUp) {
    struct Case {
        int level;
        int frames;
        float degrees;  // expected yaw change
    };
    const Case cases[] = {
        {0, 6, 8.0f},     // 0.1 s, before the ramp: 80 deg/s
        {0, 15, 20.0f},   // 0.25 s, the ramp not begun
        {0, 60, 91.25f},  // 1 s: a quarter turn, about a second
        {0, 90, 150.0f},  // 1.5 s: 20, the ramp's 100, then 0.25 s at 120
        {1, 60, 45.63f},  // 2x: half as fast
        {2, 60, 22.81f},  // 4x: a quarter
        {2, 6, 2.0f},     // a short tap at 4x: fine aiming
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.frames) + " frames");
        if (zoom->selectedZoomLevelIndex() != c.level) zoom->SelectZoomLevel(c.level);
        cw.tw().Frames(15);  // the zoom settled
        const float before = tower->rotationY();
        Hold("D", c.frames);
        // A physics step of 0.02 s against frames of 1/60: up to a step either way.
        const float step = zoom->zoomLevels[static_cast<size_t>(c.level)].towerRotationSpeed * 1.5f * 0.02f;
        EXPECT_NEAR(tower->rotationY() - before, c.degrees, c.degrees * 0.05f + step);
        // Released: the next hold starts below the ramp again.
        EXPECT_LT(tower->maxRotationAccelerationStartTime(), 0.0f);
    }
    // The other way, at the same rate.
    zoom->SelectZoomLevel(0);
    cw.tw().Frames(15);
    const float before = tower->rotationY();
    Hold("A", 15);
    EXPECT_NEAR(tower->rotationY() - before, -20.0f, 2.5f);
}

// W lifts the barrel (the pitch angle falls) and S lowers it, each stopped at its limit; the
// barrel's forward axis follows.
TEST_F(ShippedTowerTurning, ThePitchKeysLiftAndLowerTheBarrelWithinItsLimits) {
    engine::Transform* pitch = tower->xAxisTransform.get();
    ASSERT_TRUE(pitch);
    const float heightBefore = pitch->forward().y;
    Hold("W", 15);
    EXPECT_NEAR(tower->rotationX(), -20.0f, 2.5f) << "up at the yaw's speed";
    EXPECT_GT(pitch->forward().y, heightBefore + 0.2f) << "the barrel points higher";
    Hold("W", 120);
    EXPECT_FLOAT_EQ(tower->rotationX(), tower->minX) << "no higher than the limit";
    Hold("S", 240);
    EXPECT_FLOAT_EQ(tower->rotationX(), tower->maxX) << "no lower than the limit";
    EXPECT_LT(pitch->forward().y, -0.5f);
}

// The on-screen stick dragged fully over with the mouse feeds the same axis: the same quarter
// turn in about a second, and the press on the stick fires nothing.
TEST_F(ShippedTowerTurning, TheOnScreenStickTurnsAsTheKeysDo) {
    game::VirtualJoystick* stick = mission->joystick.get();
    ASSERT_TRUE(stick && stick->isActiveAndEnabled());
    auto* rect = stick->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    const engine::Vector2 centre = rect->screenRect().center();
    auto& input = engine::InputSystem::Of(cw.world());
    const float before = tower->rotationY();
    input.Push(engine::InputEvent::MouseMove(centre, {0.0f, 0.0f}));
    input.Push(engine::InputEvent::MouseButton(0, true));
    cw.tw().Frame();
    const engine::Vector2 over = centre + engine::Vector2(stick->radiusScreenSpace() * 3.0f, 0.0f);
    input.Push(engine::InputEvent::MouseMove(over, over - centre));
    cw.tw().Frames(60);
    EXPECT_FLOAT_EQ(stick->horizontalAxis(), 1.0f);
    input.Push(engine::InputEvent::MouseButton(0, false));
    cw.tw().Frame();
    EXPECT_NEAR(tower->rotationY() - before, 91.25f, 8.0f);
}

}  // namespace
