// The props as shipped: each new template loads, and in mission_02 the radar turns, the drones
// orbit the headquarters, the fence stands as one merged mesh, the grid pad is generated and
// the glass pane waits hidden with its collider off.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/fx/BreakableSurface.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/ProceduralGrid.h"
#include "game/fx/TransformAnimators.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class PropsContent : public ::testing::Test {
protected:
    PropsContent() {
        test::PrepareShippedGame(cw);
        engine::Screen::SetResolution(1280, 720);
    }
    // The time controller and the layer table are reset through static calls, so their state is
    // not tied to this fixture's world. Without the reset, what a loaded scene set there could
    // reach the next test.
    ~PropsContent() override {
        game::TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // Loaded means that the scene is active and the controller has finished its loading, so a test
    // does not look at a scene still in transition. The controller is asked only once the name
    // matches. After 120 frames the result is false, which fails the test instead of hanging it.
    bool RunUntilLoaded(const std::string& scene) {
        for (int i = 0; i < 120; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == scene &&
                !game::GameController::instance->isLoadingScene())
                return true;
        }
        return false;
    }
    test::ContentWorld cw;
};

TEST_F(PropsContent, EveryPropTemplateLoads) {
    for (const char* name : {"RadarDish", "OrbitDrone", "Gate", "SignBillboard", "ConveyorBelt", "BeltCrates",
                             "GridPad", "FenceLine", "Volcano", "PlexusLine", "PlexusField", "SeekingSparks",
                             "HoverCar_Shielded", "GlassPane", "GlassPaneEnabler", "GlassCamera"}) {
        auto loaded = cw.content().LoadTemplate(name);
        // The error is read only when loading failed.
        EXPECT_TRUE(loaded.ok()) << name << ": " << (loaded.ok() ? "" : loaded.error().ToString());
    }
}

TEST_F(PropsContent, MissionTwoShowsItsProps) {
    SceneManager::LoadSceneAsync(0);
    ASSERT_TRUE(RunUntilLoaded("start_scene"));
    // The start scene has to be up first, because the mission is loaded through the GameController
    // instance.
    game::GameController::instance->LoadScene("mission_02", true, false);
    ASSERT_TRUE(RunUntilLoaded("mission_02"));
    cw.tw().Frames(60);

    GameObject* dish = GameObject::Find("RadarDish");
    ASSERT_NE(dish, nullptr);
    auto* spinner = dish->GetComponentInChildren<game::ObjectRotationAnimator>();
    ASSERT_NE(spinner, nullptr);
    // The angle to +z shrinks again as a full turn completes, so this bound depends on the 60
    // frames run above as well as on the spinner's speed.
    EXPECT_GT(engine::Angle(spinner->transform().forward(), engine::Vector3(0, 0, 1)), 20.0f);

    GameObject* fence = GameObject::Find("FenceLine");
    ASSERT_NE(fence, nullptr);
    const engine::Mesh* merged = fence->GetComponent<engine::MeshFilter>()->sharedMesh.get();
    ASSERT_NE(merged, nullptr);
    // 20 x 24 = 480 vertices must all land in the one mesh; a piece left out or merged twice would
    // change the total.
    EXPECT_EQ(merged->vertices.size(), 20u * 24u);
    // The pieces remain as children but are switched off, or they would be drawn on top of the
    // merged mesh.
    for (int i = 0; i < fence->transform().childCount(); ++i)
        EXPECT_FALSE(fence->transform().GetChild(i)->gameObject().activeSelf());

    GameObject* pad = GameObject::Find("GridPad");
    ASSERT_NE(pad, nullptr);
    // 121 is 11 x 11, the number of corners in a grid of 10 x 10 cells that share them.
    EXPECT_EQ(pad->GetComponent<game::ProceduralGrid>()->mesh()->vertices.size(), 121u);

    GameObject* drone = GameObject::Find("DroneA");
    ASSERT_NE(drone, nullptr);
    EXPECT_NE(game::Orbiter::temporaryHolder(), nullptr);

    GameObject* pane = GameObject::Find("GlassPane");
    ASSERT_NE(pane, nullptr);
    auto* surface = pane->GetComponent<game::BreakableSurface>();
    EXPECT_FLOAT_EQ(surface->Area(), 24.0f);
    // The pane's object is present while its renderer and collider are both off, so it can be
    // neither seen nor hit yet.
    EXPECT_FALSE(surface->meshRenderer()->enabled());
    EXPECT_FALSE(surface->meshCollider()->enabled());
}

}  // namespace
