// The shipped scenes' cameras with their post effects, booted as a player boots the game:
// the campaign map, then each mission through the application controller. Every frame's
// temporaries go back to the pool, nothing is logged, and mission_02 grades through the one
// table made from its strip.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/fx/BlackBars.h"
#include "game/fx/Uber.h"
#include "game/missions/MissionController.h"
#include "game/shell/GameController.h"
#include "game/shell/Options.h"
#include "game/shell/TimeController.h"
#include "tests/game/fx/FxRig.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using engine::SceneManager;
using game::GameController;
using game::MissionController;
using game::Uber;

namespace {

// Boots the shipped content in one world and takes it from scene to scene. The destructor's body
// runs before `cw` is destroyed, so its resets happen while the world still stands.
class ShippedCameras : public ::testing::Test {
protected:
    ShippedCameras() { test::PrepareShippedGame(cw); }
    // Both resets act on static state, which does not go away with `cw`. Without them the next
    // test in the process would start with the time control and layers this one left.
    ~ShippedCameras() override {
        game::TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // Waits for two signs at once: the scene is the active one, and the controller no longer
    // reports a load. A load that needs more than 120 frames fails the test instead of hanging it.
    void RunUntilLoaded(const std::string& scene) {
        for (int i = 0; i < 120; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == scene && !GameController::instance->isLoadingScene())
                return;
        }
        FAIL() << "'" << scene << "' did not finish loading";
    }
    /// Draws of the frame starting with `draw`.
    int Count(const std::string& draw) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test, and a true result adds 1. "Bloom/8>" therefore counts "Bloom/8>1280x720"
        // and the same pass into a target of another size.
        int n = 0;
        for (const auto& d : fxtest::Trace(engine::RenderFrame::Of(cw.world()))) n += d.rfind(draw, 0) == 0;
        return n;
    }
    test::ContentWorld cw;
};

TEST_F(ShippedCameras, EveryGameCameraComposesThroughItsStack) {
    game::Options::SetPostProcessing(game::PostProcessing::High);
    SceneManager::LoadSceneAsync(0);
    RunUntilLoaded("start_scene");
    cw.tw().Frame();
    engine::GameObject* map = engine::GameObject::Find("MapCamera");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetComponent<Uber>(), nullptr);
    // An Uber draw that reaches the screen also shows that the blur is off, since with blur Uber
    // draws into a temporary and the last blur pass writes the screen.
    EXPECT_EQ(Count("Uber/0>screen"), 1);
    EXPECT_EQ(Count("Bloom/8>"), 1) << "bloom at High";

    for (const char* scene : {"mission_01", "mission_02"}) {
        SCOPED_TRACE(scene);
        GameController::instance->LoadScene(scene, true, false);
        RunUntilLoaded(scene);
        cw.tw().Frames(3);
        MissionController* mission = MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
        engine::Camera* current = game::CameraNavigator::instance->currentCamera();
        ASSERT_NE(current, nullptr);
        Uber* uber = current->gameObject().GetComponent<Uber>();
        ASSERT_NE(uber, nullptr);
        EXPECT_EQ(Count("Uber/0>screen"), 1);
        EXPECT_EQ(engine::RenderFrame::Of(cw.world()).liveTemporaries(), 0);
        if (std::string(scene) == "mission_01") {
            EXPECT_EQ(mission->cachedLut(), nullptr) << "no strip: no grading";
            EXPECT_FALSE(uber->uberMaterial()->IsKeywordEnabled("_COLOR_GRADING"));
        } else {
            ASSERT_NE(mission->cachedLut(), nullptr);
            // The table is as wide as its strip is high, so 16 goes with a strip of 256 by 16. The
            // next check compares pointers: the camera must hold the mission's table, not an equal
            // copy.
            EXPECT_EQ(mission->cachedLut()->width(), 16);
            EXPECT_EQ(uber->converted3DLut(), mission->cachedLut());
            EXPECT_TRUE(uber->uberMaterial()->IsKeywordEnabled("_COLOR_GRADING"));
            auto* bars = current->gameObject().GetComponent<game::BlackBars>();
            ASSERT_NE(bars, nullptr);
            EXPECT_FALSE(bars->enabled()) << "hidden until a cut scene shows them";
        }
    }
}

}  // namespace
