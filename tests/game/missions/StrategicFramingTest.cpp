// The strategic view of each mission as it opens: its panning limits hold the rig where it
// starts (both axes clamped, the start inside them), and its camera frames the headquarters,
// every build point and both spawner gates' mouths.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::SceneManager;
using engine::Vector3;

namespace {

// Opens each mission the way the game does, through the start scene and the GameController, and
// checks the first strategic view. The fixture prepares the game's content, physics layers and a
// fixed screen size, and its destructor puts the shared time and layer settings back for later
// tests. The test reads the panning rig's position against its limits, then projects the points
// that matter in the fight through the rig's camera. The checks run only after RunUntilLoaded has
// seen the mission scene become active and the loading end.
class StrategicFraming : public ::testing::TestWithParam<const char*> {
protected:
    StrategicFraming() {
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        // Viewport positions depend on the aspect ratio, so the size is fixed at 16:9 before any
        // scene is loaded.
        engine::Screen::SetResolution(1280, 720);
    }
    ~StrategicFraming() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // Steps the world until the scene is both active and done loading, or gives up after 120
    // frames and returns false. The name is compared first, so the GameController instance is not
    // touched before the wanted scene is active.
    bool RunUntilLoaded(const std::string& scene) {
        for (int i = 0; i < 120; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == scene && !GameController::instance->isLoadingScene())
                return true;
        }
        return false;
    }
    test::ContentWorld cw;
};

TEST_P(StrategicFraming, TheOpeningViewFramesTheFightInsideItsPanningLimits) {
    SceneManager::LoadSceneAsync(0);
    // The next line goes through the GameController instance, so the test has to stop here if the
    // start scene never came up.
    ASSERT_TRUE(RunUntilLoaded("start_scene"));
    GameController::instance->LoadScene(GetParam(), true, false);
    ASSERT_TRUE(RunUntilLoaded(GetParam()));
    cw.tw().Frame();

    TouchPanCameraScript* panner = TouchPanCameraScript::instance.get();
    ASSERT_NE(panner, nullptr);
    const Vector3 rig = panner->transform().position();
    EXPECT_TRUE(panner->clampXAxis() && panner->clampZAxis()) << "the ground is wider than the view";
    EXPECT_GE(rig.x, panner->minX());
    EXPECT_LE(rig.x, panner->maxX());
    EXPECT_GE(rig.z, panner->minZ()) << "a first drag would jump the view";
    EXPECT_LE(rig.z, panner->maxZ());

    const engine::Camera* camera = panner->gameObject().GetComponentInChildren<engine::Camera>(true);
    ASSERT_NE(camera, nullptr);
    const struct {
        const char* path;
        Vector3 above;  // the part to see, over the object's pivot
    } things[] = {{"Base/HQ", {0, 6, 0}},
                  {"TowerSpawner/BuildPoints/BuildPoint1", {}},
                  {"TowerSpawner/BuildPoints/BuildPoint2", {}},
                  {"TowerSpawner/BuildPoints/BuildPoint3", {}},
                  {"SpawnerA", {0, 7, 0}},
                  {"SpawnerB", {0, 7, 0}}};
    for (const auto& t : things) {
        const std::string path = t.path;
        // "TowerSpawner/BuildPoints/BuildPoint1" splits into the root "TowerSpawner" and the path
        // "BuildPoints/BuildPoint1" below it. "SpawnerA" has no slash, so the whole string names
        // the root.
        const size_t slash = path.find('/');
        const engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        const engine::Transform* found =
            root && slash != std::string::npos ? root->transform().Find(path.substr(slash + 1)) : nullptr;
        // Without a slash the root itself is meant. With one, a missing child gives null, so the
        // assertion below names the path instead of the root being measured in its place.
        const engine::GameObject* go = slash == std::string::npos ? root
                                       : found                    ? &found->gameObject()
                                                                  : nullptr;
        ASSERT_NE(go, nullptr) << t.path;
        const Vector3 v = camera->WorldToViewportPoint(go->transform().position() + t.above);
        // A point behind the camera can still project to an x and y inside the view, so the depth
        // is checked on its own.
        EXPECT_GT(v.z, 0.0f) << t.path;
        // Leaves a margin of 5% at each edge: 64 pixels at the sides and 36 at the top and bottom
        // of a 1280 by 720 screen.
        EXPECT_TRUE(v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f)
            << t.path << " at " << v.x << ", " << v.y;
    }
}

// The value serves both as the scene to load and as the active scene name to wait for, so a new
// mission is added by its scene name.
INSTANTIATE_TEST_SUITE_P(Missions, StrategicFraming, ::testing::Values("mission_01", "mission_02"));

}  // namespace
