// The shipped bomber and airborne boss as a player sees them in the sky: drawn, with their
// propellers beside the hull, against the sky's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/RegisterEngine.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Light.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "game/RegisterGame.h"
#include "game/enemies/AirborneEnemy.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/present/PresentFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

// Each test gets its own world, an offscreen presenter and a private copy of the assets. Place
// puts shipped templates into that world, and after a Draw, Ink measures how much of a screen box
// they cover.
class BomberPicture : public test::PresentTest {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment; this has to come before
        // Presenter::Open to affect the window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::PresenterOptions options;
        options.width = 480;
        options.height = 270;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        presenter->PumpEvents(tw.world());
        std::filesystem::copy(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets", folder.assets(),
                              std::filesystem::copy_options::recursive);
        engine::LoadPhysicsSettings(folder.assets() / "config/physics.json");
        engine::Content& content = engine::Content::Of(tw.world());
        content.SetRoot(folder.assets());
        // Types are registered before the first Place, since templates name their components by
        // type.
        engine::RegisterEngine(content.types());
        game::RegisterGame(content.types());
    }
    // Layers are static state that outlives the fixture, so they are put back for the tests that
    // follow.
    void TearDown() override { engine::Layers::ResetToDefaults(); }

    game::AirborneEnemy* Place(const char* name, Vector3 at) {
        auto tmpl = engine::Content::Of(tw.world()).LoadTemplate(name);
        EXPECT_TRUE(tmpl.ok()) << tmpl.error().ToString();
        // Flying away from the camera, without a target: it holds still.
        engine::GameObject* go =
            engine::Instantiate(tmpl.value(), at, engine::LookRotation(Vector3(0, 0, 1)));
        return go->GetComponent<game::AirborneEnemy>();
    }
    /// Pixels in the box (from the bottom left) that are not the sky's colour.
    int Ink(int x0, int y0, int x1, int y1, Color sky) const {
        // The upper bounds are excluded: Ink(40, 100, 200, 170) looks at 160 x 70 = 11200 pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !test::Near(At(x, y), sky, 0.05f);
        return n;
    }

    test::TempFolder folder;
};

TEST_F(BomberPicture, TheBomberAndTheSpaceshipAreDrawnInTheSky) {
    const Color sky(0.45f, 0.65f, 0.9f);
    // From behind and above, as the gunner sees bombers passing over.
    engine::Camera* camera = AddCamera({0, 75, -55}, sky);
    // The view runs from (0, 75, -55) through (0, 40, 0), the height of both enemies, so negative
    // x appears left of the middle.
    camera->transform().SetRotation(engine::LookRotation(Vector3(0, -35, 55)));
    auto* sun = tw.world().CreateGameObject("Sun", nullptr);
    sun->transform().SetRotation(engine::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    Place("Bomber", Vector3(-18, 40, 0));
    Place("Spaceship", Vector3(20, 40, 20));
    Draw();
    Draw();
    std::string error;
    // Saved before the pixel checks, so the picture is there to look at even when they fail.
    if (const char* out = std::getenv("GUNWARD_TEST_PICTURES"))
        ASSERT_TRUE(presenter->SaveScreenshot(std::string(out) + "/bombers.png", error)) << error;
    EXPECT_TRUE(test::Near(At(5, 5), sky, 0.05f)) << "a corner: the sky";
    // Rows count from the bottom, so 260 of 270 is just under the top edge, in the middle column.
    EXPECT_TRUE(test::Near(At(240, 260), sky, 0.05f)) << "above both: the sky";
    EXPECT_GT(Ink(40, 100, 200, 170, sky), 400) << "the bomber, left of the middle";
    // This box holds 200 x 90 = 18000 pixels, so at least about 7% must differ from the sky,
    // against about 4% for the bomber's.
    EXPECT_GT(Ink(260, 90, 460, 180, sky), 1200) << "the spaceship, right of it and larger";
}

}  // namespace
