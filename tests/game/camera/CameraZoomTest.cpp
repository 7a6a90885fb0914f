/*
 * Exercises the camera zoom, the field-of-view keeper, the aspect adjuster and the hover on real
 * components, with frames stepped by hand at 60 to the second. The zoom tests mostly start from a
 * navigator already in the gunner view, where a press goes from the display's button to the zoom
 * and shows in the label, the tower and the camera's angle. The field-of-view tests listen to a
 * static event, so a listener added here has to be removed again. Where settings must stand before
 * a component wakes, its object is built inactive and switched on afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGame.h"
#include "game/camera/AttachableCamera.h"
#include "game/camera/CameraAspectAdjuster.h"
#include "game/camera/CameraSmoothHover.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/DynamicFov.h"
#include "game/shell/Options.h"
#include "game/shell/Resolution.h"
#include "tests/game/camera/NavigatorFixture.h"
#include "tests/support/ContentWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using game::CameraZoomWithLevels;
using game::DynamicFov;
using test::NavigatorFixture;

namespace {

/// The fixture in the gunner view, so the zoom has been created and the display shows.
struct Gunner : NavigatorFixture {
    // Start has to come first: it activates the mission's objects and runs a frame, and only then
    // is there a navigator that can glide to the tower. EnterGunnerView then waits 1.5 + 0.2 s, so
    // a test begins with the glide over.
    Gunner() {
        Start();
        EnterGunnerView();
    }
};

TEST(ZoomLevels, StepThroughTheAllowedLevelsAndWrap) {
    struct Case {
        int max;
        std::vector<std::string> presses;
    };
    // With a maximum index of 2 the third press wraps from 4x to 1x; with 1 the second press
    // already wraps from 2x, and 4x is never reached.
    for (const Case& c : {Case{2, {"2x", "4x", "1x"}}, Case{1, {"2x", "1x", "2x"}}}) {
        SCOPED_TRACE(c.max);
        Gunner f;
        f.zoom()->SetMaxZoomLevelIndex(c.max);
        EXPECT_EQ(f.zoomLabel(), "1x");
        std::vector<std::string> seen;
        // Label, tower index and multiplier are compared after every press, so a listener that
        // lags one step behind fails at that press and not only in the final list.
        for (size_t i = 0; i < c.presses.size(); ++i) {
            f.navigator->gunnerCameraGuiInstance()->zoomButton()->Press();
            seen.push_back(f.zoomLabel());
            const auto& level = f.zoom()->selectedZoomLevel();
            EXPECT_EQ(f.tower->zoomLevel(), f.zoom()->selectedZoomLevelIndex()) << "the tower is told";
            EXPECT_EQ(f.zoom()->zoomMultiplier, level.multiplier);
        }
        EXPECT_EQ(seen, c.presses);
    }
}

TEST(ZoomLevels, LoweringTheMaximumBelowTheLevelSelectsItAndDecrementFromTheFirstWrapsToTheMaximum) {
    Gunner f;
    CameraZoomWithLevels* zoom = f.zoom();
    zoom->SelectZoomLevel(2);
    EXPECT_EQ(f.zoomLabel(), "4x");
    // Index 2 is no longer allowed once the maximum is 1, so the zoom must move to 1 by itself and
    // pass that on to the label and the tower, without a further selection.
    zoom->SetMaxZoomLevelIndex(1);
    EXPECT_EQ(zoom->selectedZoomLevelIndex(), 1);
    EXPECT_EQ(f.zoomLabel(), "2x");
    EXPECT_EQ(f.tower->zoomLevel(), 1) << "the tower is told";
    zoom->SelectZoomLevel(0);
    zoom->DecrementZoomLevel();
    EXPECT_EQ(zoom->selectedZoomLevelIndex(), 1);
    // With two allowed levels, -1 wraps to the last index, 1. An index of 5 gives 1 as well, the
    // remainder of 5 / 2, so wrapping anything past the end to 0 would fail here.
    EXPECT_EQ(zoom->RepeatZoomLevelIndex(-1), 1);
    EXPECT_EQ(zoom->RepeatZoomLevelIndex(5), 1);
    // Leaving the gunner view resets the zoom to its first level.
    f.navigator->StrategicView();
    // Half a second is 30 frames, a third of the navigator's duration of 1.5 s, so the reset is
    // expected early on the way back.
    f.Seconds(0.5);
    EXPECT_EQ(zoom->selectedZoomLevelIndex(), 0);
    EXPECT_EQ(f.zoomLabel(), "1x");
    EXPECT_EQ(f.tower->zoomLevel(), 0);
}

TEST(ZoomLevels, EveryChangeTakesItsDurationAndDeepensTheVignette) {
    Gunner f;
    CameraZoomWithLevels* zoom = f.zoom();
    Camera* cam = f.gunnerCamera();
    auto* uber = cam->gameObject().GetComponent<game::Uber>();
    // Taken while the zoom is at its first level. Every target below divides this one value, so
    // going from 2x to 4x must not divide an already narrowed view again: 60 degrees would become
    // 30 and then 15.
    const float unzoomed = cam->fieldOfView;
    struct Step {
        int level;
        float vignette;
    };
    // The vignette starts at the 0.5 set on the camera template. Each expected power is that base
    // times the level's factor, and the last step must return to the bare 0.5 without anything
    // left over from the deeper levels.
    for (const Step& s : {Step{1, 0.5f * 3.249f}, Step{2, 0.5f * 10.556f}, Step{0, 0.5f}}) {
        SCOPED_TRACE(s.level);
        zoom->SelectZoomLevel(s.level);
        const float target = unzoomed / zoom->zoomLevels[static_cast<size_t>(s.level)].multiplier;
        // 0.2 s is 12 frames. This runs 11 of them, where the view must still be short of the
        // target; the two frames after the check make 13, one more than needed, to absorb rounding
        // in the summed frame times.
        f.Seconds(0.2 - 1.0 / 60.0);
        EXPECT_GT(std::fabs(cam->fieldOfView - target), 0.01f) << "not there before 0.2 s";
        f.tw.Frames(2);
        EXPECT_NEAR(cam->fieldOfView, target, 1e-3f) << "there at 0.2 s";
        EXPECT_NEAR(uber->vignettePower, s.vignette, 0.002f);
    }
    // A multiplier without a finite quotient keeps the target; a duration of 0 lands at once.
    zoom->zoomMultiplier = 0.0f;
    // Longer than the 0.2 s a change takes, so a view drifting towards a bad target would have
    // visibly moved by now.
    f.Seconds(0.3);
    EXPECT_NEAR(cam->fieldOfView, unzoomed, 1e-3f);
    EXPECT_TRUE(std::isfinite(zoom->targetFOV()));
    zoom->duration = 0.0f;
    zoom->zoomMultiplier = 2.0f;
    f.tw.Frame();
    EXPECT_NEAR(cam->fieldOfView, unzoomed / 2.0f, 1e-4f);
    // An exact comparison with 0 also fails for NaN or infinity, which a division by the zero
    // duration could give.
    EXPECT_EQ(zoom->speed(), 0.0f);
}

TEST(ZoomLevels, NoLevelsOrAMaximumBeyondTheListStayInRange) {
    {
        Gunner f;
        // The fixture's zoom has three levels, so 5 is held to the last index, 2, and -3 to 0.
        // With 0 as the maximum a toggle has a single level to go through and lands on it again.
        f.zoom()->SetMaxZoomLevelIndex(5);
        EXPECT_EQ(f.zoom()->maxZoomLevelIndex(), 2);
        f.zoom()->SetMaxZoomLevelIndex(-3);
        EXPECT_EQ(f.zoom()->maxZoomLevelIndex(), 0);
        f.navigator->ToggleZoom();
        EXPECT_EQ(f.zoomLabel(), "1x");
    }
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Zoom");
    // Inactive until the list has been cleared, so the zoom first wakes with no levels. The
    // expected error is announced before the activation that logs it.
    go->SetActive(false);
    go->AddComponent<Camera>();
    auto* zoom = go->AddComponent<CameraZoomWithLevels>();
    zoom->zoomLevels.clear();
    tw.log().ExpectError("'zoomLevels' is empty");
    go->SetActive(true);
    // With an empty list there is no index to wrap to. Stepping either way or raising the maximum
    // must leave index 0 and a neutral multiplier of 1, and must not read an element.
    for (int press = 0; press < 3; ++press) zoom->IncrementZoomLevel();
    zoom->DecrementZoomLevel();
    zoom->SetMaxZoomLevelIndex(4);
    EXPECT_EQ(zoom->selectedZoomLevelIndex(), 0);
    EXPECT_EQ(zoom->selectedZoomLevel().multiplier, 1.0f);
    EXPECT_EQ(zoom->zoomMultiplier, 1.0f);
}

TEST(ZoomLevels, LabelsShowOneDecimalAtMostRoundingHalvesAwayFromZero) {
    // 1.25 is an exact half and must go up to 1.3, where rounding halves to even would give 1.2.
    // 1.15f is stored slightly below 1.15 and is still expected as 1.2x, so rounding the exact
    // stored value is not enough. 9.96 rounds to a whole number and loses its decimal.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1x"},   {1.5f, "1.5x"},  {1.25f, "1.3x"}, {2.75f, "2.8x"}, {1.04f, "1x"},
        {9.96f, "10x"}, {0.05f, "0.1x"}, {12.0f, "12x"},  {1.15f, "1.2x"}, {0.0f, "0x"},
    };
    for (const auto& [multiplier, label] : cases) {
        CameraZoomWithLevels::ZoomLevel level;
        level.multiplier = multiplier;
        EXPECT_EQ(level.label(), label) << multiplier;
    }
}

TEST(FieldOfView, OneHorizontalViewOnEveryScreenShape) {
    EXPECT_NEAR(DynamicFov::FixedHorizontalFov(), 91.49f, 0.01f);
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Cam");
    Camera* cam = go->AddComponent<Camera>();
    auto* fov = go->AddComponent<DynamicFov>();
    // The horizontal half-angle is fixed, so tan(vertical / 2) = tan(91.49° / 2) / aspect. For an
    // aspect of 2 that is 1.0264 / 2 = 0.5132, a half-angle of 27.17° and a vertical view of
    // 54.33°. Narrower screens get a taller view.
    const std::pair<float, float> cases[] = {
        {16.0f / 9.0f, 60.0f}, {2.0f, 54.33f}, {4.0f / 3.0f, 75.18f}, {9.0f / 16.0f, 122.55f}};
    for (const auto& [aspect, vertical] : cases) {
        fov->FixHorizontalFov(aspect);
        EXPECT_NEAR(cam->fieldOfView, vertical, 0.01f) << aspect;
        EXPECT_NEAR(DynamicFov::VerticalToHorizontalFov(cam->fieldOfView, aspect), 91.49f, 0.01f);
    }
    const float before = cam->fieldOfView;
    // An aspect of 0 would be a divisor of 0 in that formula, so the call has to leave the
    // previous angle exactly as it was.
    fov->FixHorizontalFov(0.0f);
    EXPECT_EQ(cam->fieldOfView, before) << "a shape without height changes nothing";
}

TEST(FieldOfView, AChangeReachesOnlyTheCameraItNamesResetsItsZoomAndWaitsForTheNextAttach) {
    test::TestWorld tw;
    struct Rig {
        Camera* cam;
        game::AttachableCamera* attachable;
        game::CameraZoom* zoom;
        DynamicFov* fov;
    };
    auto make = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        // A braced list is evaluated from left to right, so the components are added in the order
        // written, the camera before the three that work on it.
        Rig r{go->AddComponent<Camera>(), go->AddComponent<game::AttachableCamera>(),
              go->AddComponent<game::CameraZoom>(), go->AddComponent<DynamicFov>()};
        go->SetActive(true);
        return r;
    };
    Rig a = make("A");
    Rig b = make("B");
    a.fov->FixHorizontalFov(16.0f / 9.0f);
    b.fov->FixHorizontalFov(16.0f / 9.0f);
    a.zoom->zoomMultiplier = 2.0f;
    // 20 frames are a third of a second, time for the view to ease from 60 to 60 / 2 = 30. Camera
    // A must really be zoomed here, or the reset checked below would prove nothing.
    tw.Frames(20);
    ASSERT_NEAR(a.cam->fieldOfView, 30.0f, 1e-3f);
    int announcements = 0;
    const auto id = DynamicFov::OnFovChanged.AddListener([&](Camera*, float) { ++announcements; });

    // The new default must replace the zoomed view outright: 54.33, not half of it, with the
    // multiplier back at 1.
    a.fov->FixHorizontalFov(2.0f);
    EXPECT_EQ(announcements, 1);
    EXPECT_NEAR(a.cam->fieldOfView, 54.33f, 0.01f) << "zoom reset to the new default";
    EXPECT_EQ(a.zoom->zoomMultiplier, 1.0f);
    EXPECT_NEAR(a.zoom->defaultFOV(), 54.33f, 0.01f);
    EXPECT_NEAR(a.attachable->initialFieldOfView(), 54.33f, 0.01f);
    EXPECT_NEAR(b.cam->fieldOfView, 60.0f, 1e-3f) << "the other camera keeps its view";
    EXPECT_NEAR(b.zoom->defaultFOV(), 60.0f, 1e-3f);
    a.fov->FixHorizontalFov(2.0f);
    EXPECT_EQ(announcements, 1) << "no change, no announcement";

    // The attachable camera takes it at its next Attach, whatever its view was meanwhile.
    a.cam->fieldOfView = 20.0f;
    // The 20 degrees set just before belong to no default. Attach has to overwrite them with the
    // stored initial view, without the keeper being called again.
    a.attachable->Attach(nullptr);
    EXPECT_NEAR(a.cam->fieldOfView, 54.33f, 0.01f);
    EXPECT_EQ(a.attachable->transform().position(), Vector3(0.0f)) << "attached to none: the origin";
    EXPECT_EQ(a.attachable->transform().rotation(), engine::Quaternion(1, 0, 0, 0));

    // A resolution change reaches every camera with a field-of-view keeper.
    game::Options::OnResolutionChanged.Invoke(game::Resolution(game::ResolutionTier::Low, 1200, 900));
    // 1200 x 900 is 4:3, hence 75.18. Camera B, which ignored the change that named A, has to
    // follow this one too.
    EXPECT_NEAR(a.cam->fieldOfView, 75.18f, 0.01f);
    EXPECT_NEAR(b.cam->fieldOfView, 75.18f, 0.01f);
    // The event is static and the listener holds a reference to a local counter, so it must be
    // gone before the test returns.
    DynamicFov::OnFovChanged.RemoveListener(id);
}

TEST(AspectAdjuster, LetterboxesToSixteenByNine) {
    struct Case {
        float aspect;
        engine::Rect viewport;
    };
    // The bars split what is left over evenly. At 2:1 the picture keeps (16/9) / 2 = 0.8889 of the
    // width, with 0.0556 on each side; at 4:3 it keeps (4/3) / (16/9) = 0.75 of the height, with
    // 0.125 above and below.
    const Case cases[] = {
        {2.0f, {0.0556f, 0.0f, 0.8889f, 1.0f}},
        {4.0f / 3.0f, {0.0f, 0.125f, 1.0f, 0.75f}},
        {16.0f / 9.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const engine::Rect r = game::CameraAspectAdjuster::ViewportFor(c.aspect);
        EXPECT_NEAR(r.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(r.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(r.width, c.viewport.width, 1e-4f);
        EXPECT_NEAR(r.height, c.viewport.height, 1e-4f);
    }
    test::TestWorld tw;
    engine::Screen::SetResolution(2000, 1000);
    GameObject* go = GameObject::Create("Cam");
    Camera* cam = go->AddComponent<Camera>();
    go->AddComponent<game::CameraAspectAdjuster>();
    tw.Frame();
    EXPECT_NEAR(cam->rect.x, 0.0556f, 1e-4f);
    EXPECT_NEAR(cam->rect.width, 0.8889f, 1e-4f);
}

}  // namespace

// The gunner camera made active by the navigator fits its view on creation, before the display
// exists and without a mission: the zoom's reset reaches neither a label nor a tower.
TEST(FieldOfView, AGunnerCameraFittedOnCreationBeforeItsDisplayAndMissionIsSafe) {
    test::ContentWorld cw;
    engine::RegisterEngine(cw.types());
    game::RegisterGame(cw.types());
    game::Options::ResetStaticState();
    // The display size outlives this world, so it is saved here and put back at the end for the
    // tests that follow.
    const int width = engine::Display::systemWidth(), height = engine::Display::systemHeight();
    engine::Display::SetSystemSize(1200, 900);
    cw.Write("scenes/build.json", R"({"scenes": ["Main"]})");
    cw.Write("templates/Gunner.json", R"({"name": "Gunner", "components": [
        {"type": "Camera"}, {"type": "AggregatorFloat"},
        {"type": "GunnerCamera", "_gfxOnShotAggregator": {"ref": "Gunner"}},
        {"type": "CameraZoomWithLevels"}, {"type": "DynamicFov"}]})");
    // The label starts as "?", so reading "1x" later shows that the zoom's text was written to it
    // after the display was created.
    cw.Write("templates/Display.json", R"({"name": "Display", "components": [
        {"type": "GunnerCameraGui", "_zoomButton": {"ref": "Display/Zoom"},
         "primaryAbilityButton": {"ref": "Display/Fire"}}],
        "children": [{"name": "Zoom", "components": [{"type": "Button"}, {"type": "TextLabel", "text": "?"}]},
                     {"name": "Fire", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "AbilityButton"}]}]})");
    cw.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Navigator", "components": [
        {"type": "CameraNavigator", "attachableCameraTemplate": {"template": "Gunner"},
         "gunnerCameraGuiTemplate": {"template": "Display"}}]}]})");
    // Listening has to begin before the scene loads, since the one fit to be counted happens while
    // the gunner camera is being created.
    int announcements = 0;
    const auto id = DynamicFov::OnFovChanged.AddListener([&](Camera*, float) { ++announcements; });
    engine::SceneManager::LoadScene("Main");
    cw.tw().Frame();
    game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(navigator->gunnerCameraInstance(), nullptr);
    EXPECT_EQ(announcements, 1);
    EXPECT_NEAR(navigator->gunnerCameraInstance()->camera()->fieldOfView, 75.18f, 0.01f);
    EXPECT_EQ(navigator->gunnerCameraGuiInstance()->zoomButtonRichText()->text, "1x")
        << "labelled once it exists";
    DynamicFov::OnFovChanged.RemoveListener(id);
    engine::Display::SetSystemSize(width, height);
    game::Options::ResetStaticState();
}

TEST(Hover, EasesToItsHeightAboveTheTerrainAndStaysPutOverNone) {
    test::TestWorld tw;
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a height above the
    // terrain equals the y position.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        GameObject* go = GameObject::Create("Hover");
        go->SetActive(false);
        go->transform().SetPosition({10, 30, -5});
        auto* hover = go->AddComponent<game::CameraSmoothHover>();
        hover->layerMask = ~0;
        hover->hoverHeight = 20.0f;
        // With the automatic height the object keeps the 30 it starts at, and the 20 is ignored;
        // without it, it sinks from 30 to 20 within the two seconds.
        hover->autoHoverHeight = automatic;
        go->SetActive(true);
        tw.Frames(120);
        EXPECT_NEAR(go->transform().position().y, automatic ? 30.0f : 20.0f, 0.01f);
        EXPECT_EQ(go->transform().position().x, 10.0f);
        EXPECT_EQ(go->transform().position().z, -5.0f);
        // The ground reaches only 50 from the centre, so nothing lies below x = 500. The height
        // must then stay exactly 70, and the terrain query answers NaN, which no equality test
        // could detect.
        go->transform().SetPosition({500, 70, 0});
        tw.Frames(10);
        EXPECT_EQ(go->transform().position().y, 70.0f) << "no terrain below";
        EXPECT_TRUE(std::isnan(hover->GetTerrainHitY()));
        engine::Destroy(go);
    }
}
