// Where the shipped scenes hear their 3D sounds from: every scene starts with one enabled
// listener on the camera the player looks through, and in a played mission the ear stays on the
// mission's current view as it moves between the strategic, gunner and missile cameras.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/TVMissileCamera.h"
#include "game/shell/GameController.h"
#include "tests/game/ui/ShippedGameRun.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

// The listener the mixer hears from, when exactly one is enabled; null otherwise.
const engine::AudioListener* TheOnlyEar() {
    const auto enabled = engine::FindObjectsOfType<engine::AudioListener>();
    if (enabled.size() != 1) return nullptr;
    return engine::AudioSystem::Current().listener() == enabled.front() ? enabled.front() : nullptr;
}

TEST(SceneListener, EveryShippedSceneStartsWithOneEnabledListenerOnAnEnabledCamera) {
    std::vector<std::string> scenes;
    {
        test::ContentWorld cw;
        test::PrepareShippedGame(cw);
        scenes = cw.content().SceneNames();
    }
    ASSERT_GE(scenes.size(), 7u) << "Loading, the start scene, four missions and the samples";
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        test::ContentWorld cw;
        test::PrepareShippedGame(cw);
        ASSERT_TRUE(engine::SceneManager::LoadScene(name));
        cw.tw().Frame();
        const engine::AudioListener* ear = TheOnlyEar();
        ASSERT_NE(ear, nullptr) << engine::FindObjectsOfType<engine::AudioListener>().size()
                                << " listeners enabled";
        const auto* camera = ear->gameObject().GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr) << ear->gameObject().name << " is no camera";
        EXPECT_TRUE(camera->isActiveAndEnabled()) << ear->gameObject().name;
        // A mission is heard through its navigator's view.
        if (const game::CameraNavigator* navigator = game::CameraNavigator::instance.get())
            EXPECT_EQ(camera, navigator->currentCamera());
    }
}

struct PlayedRun {
    const char* scene;
    const char* script;
    int frames;
    bool firesTheMissile;
};

// The first mission's victory goes into the gunner view and back for each wave; the second
// mission's laser-and-missile run rides the steerable missile's camera and comes back.
TEST(SceneListener, InAPlayedMissionTheEarIsAlwaysTheCurrentView) {
    const PlayedRun runs[] = {
        {"mission_01", "mission_01_victory.json", 2800, false},
        {"mission_02", "mission_02_laser_missile.json", 1800, true},
    };
    for (const PlayedRun& run : runs) {
        SCOPED_TRACE(run.scene);
        test::ContentWorld cw;
        test::PrepareShippedGame(cw);
        auto script = engine::InputScript::Load(fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts" / run.script);
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
        ASSERT_TRUE(engine::SceneManager::LoadScene(run.scene));
        int strategic = 0, gunner = 0, missile = 0, switches = 0;
        const engine::Camera* last = nullptr;
        for (int frame = 0; frame < run.frames && !player.failed(); ++frame) {
            cw.tw().Frame();
            const game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
            ASSERT_NE(navigator, nullptr);
            const engine::Camera* view = navigator->currentCamera();
            const engine::AudioListener* ear = TheOnlyEar();
            ASSERT_NE(ear, nullptr) << "frame " << frame << ": "
                                    << engine::FindObjectsOfType<engine::AudioListener>().size()
                                    << " listeners enabled";
            ASSERT_EQ(&ear->gameObject(), &view->gameObject())
                << "frame " << frame << ": heard from " << ear->gameObject().name << ", seen through "
                << view->gameObject().name;
            const game::GunnerCamera* gunnerCamera = navigator->gunnerCameraInstance();
            const game::TVMissileCamera* missileCamera = navigator->tvMissileCameraInstance();
            if (gunnerCamera && view == gunnerCamera->camera())
                ++gunner;
            else if (missileCamera && view == missileCamera->camera())
                ++missile;
            else
                ++strategic;
            if (last && view != last) ++switches;
            last = view;
        }
        ASSERT_FALSE(player.failed()) << player.error();
        EXPECT_GT(strategic, 0);
        EXPECT_GT(gunner, 0);
        if (run.firesTheMissile) {
            EXPECT_GT(missile, 0) << "the missile's camera was never the view";
        } else {
            EXPECT_GE(switches, 3) << "into the gunner view, back and in again";
        }
    }
}

// The scenes' loads never leave a listener behind: from the map through the loading screen into
// the first mission, won, and back, no frame has two enabled, and each scene, once loaded, is
// heard through its own camera.
TEST(SceneListener, FromTheMapIntoTheFirstMissionAndBackNoFrameHasTwoEnabledListeners) {
    test::ShippedGameRun run(fs::path(GUNWARD_SOURCE_DIR) /
                             "tests/scripts/start_scene_mission_01_victory.json");
    ASSERT_NE(run.script, nullptr);
    const engine::AudioListener* ear = TheOnlyEar();
    ASSERT_NE(ear, nullptr);
    EXPECT_EQ(ear->gameObject().name, "MapCamera");
    std::vector<std::string> heardIn;  // each loaded scene once, in order
    for (int frame = 0; frame < 7000 && !run.script->failed(); ++frame) {
        run.cw.tw().Frame();
        const auto enabled = engine::FindObjectsOfType<engine::AudioListener>();
        ASSERT_LE(enabled.size(), 1u) << "frame " << frame << ": " << enabled.front()->gameObject().name
                                      << " and " << enabled.back()->gameObject().name;
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        if (game::GameController::instance->isLoadingScene() || scene == "Loading") continue;
        ear = TheOnlyEar();
        ASSERT_NE(ear, nullptr) << "frame " << frame << " in " << scene;
        if (heardIn.empty() || heardIn.back() != scene) heardIn.push_back(scene);
        if (heardIn.size() == 3) break;
    }
    ASSERT_FALSE(run.script->failed()) << run.script->error();
    EXPECT_EQ(heardIn, (std::vector<std::string>{"start_scene", "mission_01", "start_scene"}));
    EXPECT_EQ(ear->gameObject().name, "MapCamera");
}

}  // namespace
