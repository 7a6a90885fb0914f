// The shipped missions' display laid out at 1280 x 720 and at 1920 x 1080. In the preparation
// and in the gunner view, the drawn rectangles of the elements shown together keep apart (a
// table of pairs), with the wave-cleared banner at its full width and the approach bars of the
// wave with the most spawners (two in the first mission's second wave); the bars stay on the
// screen; and the weapon list leaves the build points, where the player's towers stand, in sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawnerIndicator.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/enemies/EnemySpawner.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/EnemyApproachProgressBar.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/WaveCompletedAnimation.h"
#include "game/ui/hud/WeaponList.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;

namespace {

// One test parameter: the screen in pixels and the scene to load. The name is a bare pointer, so
// it must outlive the tests, as a string literal does.
struct Size {
    int w, h;
    const char* mission;
};

/// A drawn rectangle with the name a failure shows.
struct Box {
    std::string name;
    engine::Rect r;
};

// Gives the corner and then the size, for example "weapon 1 [10, 20 64 x 8]".
std::string Describe(const Box& b) {
    std::ostringstream s;
    s << b.name << " [" << b.r.x << ", " << b.r.y << " " << b.r.width << " x " << b.r.height << "]";
    return s.str();
}

/// Apart when they share no more than a pixel's sliver along either axis.
::testing::AssertionResult Apart(const Box& a, const Box& b) {
    // The length the two boxes share along each axis, negative when there is a gap. Boxes spanning
    // 0 to 100 and 99.5 to 200 share 0.5, which passes whatever dy is.
    const float dx = std::min(a.r.x + a.r.width, b.r.x + b.r.width) - std::max(a.r.x, b.r.x);
    const float dy = std::min(a.r.y + a.r.height, b.r.y + b.r.height) - std::max(a.r.y, b.r.y);
    // Both axes must exceed a pixel, since boxes in one row or column share a long stretch of one
    // axis without touching. A box of no size is apart from everything.
    if (dx > 1.0f && dy > 1.0f)
        return ::testing::AssertionFailure() << Describe(a) << " overlaps " << Describe(b);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OnScreen(const Box& b, const Size& size) {
    // Half a pixel of tolerance on each side absorbs rounding in the layout: on a 1280 wide screen
    // a right edge at 1280.5 still passes.
    if (b.r.x >= -0.5f && b.r.y >= -0.5f && b.r.x + b.r.width <= size.w + 0.5f &&
        b.r.y + b.r.height <= size.h + 0.5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Describe(b) << " leaves the " << size.w << " x " << size.h << " screen";
}

// An object without a RectTransform gives an empty rectangle at the origin.
Box Of(const std::string& name, const engine::GameObject& object) {
    const auto* rt = object.GetComponent<engine::RectTransform>();
    return {name, rt ? rt->screenRect() : engine::Rect{}};
}

/// The rectangle at "Root/child/...", under the scene root of that name.
Box At(const std::string& path) {
    // "CanvasStage2/Score/Caption" finds the root "CanvasStage2" and then "Score/Caption" below
    // it. Without a slash the whole path names the root, and that root is the result.
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    engine::Transform* t = root ? &root->transform() : nullptr;
    if (t && slash != std::string::npos) t = t->Find(path.substr(slash + 1));
    // ASSERT needs a function that returns void, so a missing element is recorded here and the
    // test goes on with an empty box of that name.
    EXPECT_NE(t, nullptr) << path;
    return t ? Of(path, t->gameObject()) : Box{path, {}};
}

// Runs each test once per Size. A test calls Load first, which sets mission, and for the gunner
// view then StartWaveAndEnterTheGunnerView, which relies on mission and sets gui.
class HudLayout : public ::testing::TestWithParam<Size> {
protected:
    HudLayout() {
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    // The time controller and the layers are static state that outlives the fixture, so they are
    // put back before the next parameter runs.
    ~HudLayout() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // The resolution is set before the scene loads, so the canvases start at the size under test.
    // A failed ASSERT leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Load() {
        engine::Screen::SetResolution(GetParam().w, GetParam().h);
        ASSERT_TRUE(engine::SceneManager::LoadScene(GetParam().mission));
        cw.tw().Frames(30);
        mission = MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
    }

    /// Each shown build marker, and each shown form of the spawners' preview markers.
    std::vector<Box> Markers(bool buildMarkers) const {
        std::vector<Box> out;
        for (ScreenIndicator* indicator : engine::FindObjectsOfType<ScreenIndicator>()) {
            // A marker with no target points at nothing, and its target's name is needed below.
            if (!indicator->target()) continue;
            const std::string& name = indicator->gameObject().name;
            const bool isBuild = indicator->gameObject().GetComponent<TowerSpawnerIndicator>() != nullptr;
            // Build markers are known by their component, the spawners' by their name. The rfind
            // from position 0 tests for a prefix, so a name with more text after it still matches.
            if (isBuild != buildMarkers || (!isBuild && name.rfind("SpawnerPreviewMarker", 0) != 0)) continue;
            // A marker has one form for a target in the picture and one for a target outside it;
            // only a form that is active in the hierarchy takes up room.
            for (engine::RectTransform* form :
                 {indicator->onScreenIndicator(), indicator->offScreenIndicator()})
                if (form && form->gameObject().activeInHierarchy())
                    out.push_back(Of((isBuild ? "build marker of " : "spawner marker of ") +
                                         indicator->target()->gameObject().name + "/" +
                                         form->gameObject().name,
                                     form->gameObject()));
        }
        return out;
    }

    // Both waits are capped at 600 frames, so a wave that never starts or a view that never opens
    // ends in a failed assertion instead of a hang.
    void StartWaveAndEnterTheGunnerView() {
        engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1");
        for (int i = 0; i < 60 * 10 && mission->missionStage == MissionStage::Preparation; ++i) {
            // The button is looked up and pressed anew each frame until the stage changes, so it
            // need not be there, or react, on the first one.
            engine::Transform* t = canvas ? canvas->transform().Find("StartWaveButton") : nullptr;
            if (auto* start = t ? t->gameObject().GetComponent<engine::Button>() : nullptr) start->Press();
            cw.tw().Frame();
        }
        ASSERT_EQ(mission->missionStage, MissionStage::Conflict);
        CameraNavigator* navigator = CameraNavigator::instance.get();
        ASSERT_NE(navigator, nullptr);
        for (int i = 0; i < 60 * 10; ++i) {
            // This local hides the member of the same name, which is set only after the wait.
            GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance();
            if (gui && gui->gameObject().activeInHierarchy()) break;
            cw.tw().Frame();
        }
        gui = navigator->gunnerCameraGuiInstance();
        ASSERT_TRUE(gui && gui->gameObject().activeInHierarchy()) << "the gunner view is shown";
        // A further 60 frames let the view settle before anything in it is measured.
        cw.tw().Frames(60);
    }

    test::ContentWorld cw;
    MissionController* mission = nullptr;
    GunnerCameraGui* gui = nullptr;
};

TEST_P(HudLayout, ThePreparationsLabelsPanelAndMarkersKeepApart) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(mission->missionStage, MissionStage::Preparation);
    const Box wave = At("CanvasStage1/WaveNumber"), points = At("CanvasStage1/BuildPoints"),
              caption = At("CanvasStage1/BuildPoints/Caption"), menu = At("CanvasStage1/MenuButton"),
              objectives = At("CanvasHud/ObjectivesPanel");
    // No frame runs between these reads and the checks, so all the boxes belong to the same
    // moment.
    const std::vector<Box> builds = Markers(true), spawners = Markers(false);
    EXPECT_EQ(builds.size(), 3u) << "a marker per build point";

    // The caption is not paired with the build points, because it is a child of that element and
    // may lie within it.
    const std::vector<std::pair<Box, Box>> pairs{{wave, points},     {wave, caption}, {wave, menu},
                                                 {wave, objectives}, {points, menu},  {points, objectives}};
    for (const auto& [a, b] : pairs) EXPECT_TRUE(Apart(a, b));
    for (const Box& fixed : {wave, points, caption, menu, objectives}) {
        EXPECT_TRUE(OnScreen(fixed, GetParam()));
        for (const Box& marker : builds) EXPECT_TRUE(Apart(fixed, marker));
        for (const Box& marker : spawners) EXPECT_TRUE(Apart(fixed, marker));
    }
    // Markers are compared across the two kinds, not with others of their own kind.
    for (const Box& build : builds)
        for (const Box& spawner : spawners) EXPECT_TRUE(Apart(build, spawner));
}

TEST_P(HudLayout, TheGunnerViewsPartsBannerAndApproachBarsKeepApartAndLeaveTheTowersInSight) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(StartWaveAndEnterTheGunnerView());

    // The bars of the wave with the most spawners (the first mission's second wave has two),
    // and the banner grown to its full width.
    auto* waves = mission->missionDefinition->GetObjective<ClearAllWavesObjective>();
    ASSERT_TRUE(waves && !waves->waves.empty());
    const ClearAllWavesObjective::Wave* widest = nullptr;
    size_t spawnerCount = 0;
    for (const auto& wave : waves->waves) {
        // A set counts a spawner once however many groups use it: groups from A, A and B make two,
        // the number of bars expected below.
        std::set<const EnemySpawner*> spawners;
        for (const auto& group : wave.groups) spawners.insert(group.spawner.get());
        // The strict comparison keeps the earlier wave on a tie. Starting from zero, waves without
        // groups leave widest null, which the assertion below catches.
        if (spawners.size() > spawnerCount) widest = &wave, spawnerCount = spawners.size();
    }
    ASSERT_NE(widest, nullptr);
    EnemyApproachProgressBars* panel = EnemyApproachProgressBars::instance.get();
    ASSERT_NE(panel, nullptr);
    // The bars are asked for directly, so the test need not play on to that wave. Bars and banner
    // then share the 60 frames below before being measured.
    panel->VisualizeWave(*widest);
    engine::GameObject* stage2 = engine::GameObject::Find("CanvasStage2");
    engine::Transform* bannerObject = stage2 ? stage2->transform().Find("WaveCleared") : nullptr;
    ASSERT_NE(bannerObject, nullptr);
    auto* banner = bannerObject->gameObject().GetComponent<WaveCompletedAnimation>();
    ASSERT_NE(banner, nullptr);
    banner->Restart("WAVE 1 CLEARED");
    cw.tw().Frames(60);

    std::vector<Box> bars;
    for (const auto& bar : panel->items())
        if (bar) bars.push_back(Of("approach bar " + std::to_string(bars.size() + 1), bar->gameObject()));
    // Without this count a panel with no bars would pass, as the loops over them would have
    // nothing to check.
    ASSERT_EQ(bars.size(), spawnerCount);
    if (std::string(GetParam().mission) == "mission_01") EXPECT_EQ(bars.size(), 2u);
    std::vector<Box> weapons;
    WeaponList* list = gui->weaponList.get();
    ASSERT_NE(list, nullptr);
    // Items not shown are skipped but keep their place in the numbering, so a failure names the
    // position in the list.
    for (int i = 0; i < list->itemCount(); ++i)
        if (engine::Toggle* item = list->ItemToggle(i); item && item->gameObject().activeInHierarchy())
            weapons.push_back(Of("weapon " + std::to_string(i + 1), item->gameObject()));
    if (std::string(GetParam().mission) == "mission_01")
        EXPECT_EQ(weapons.size(), 2u) << "the cannon and the rockets";

    const Box bannerBox = Of("banner", bannerObject->gameObject()),
              floating = At("CanvasStage2/FloatingScore"), score = At("CanvasStage2/Score"),
              scoreCaption = At("CanvasStage2/Score/Caption"), objectives = At("CanvasHud/ObjectivesPanel"),
              menu = At("CanvasStage2/MenuButton"), joystick = At("CanvasStage2/Joystick"),
              top = At("CanvasStage2/NotificationsTop"), bottom = At("CanvasStage2/NotificationsBottom"),
              fire = Of("primary fire", gui->primaryAbilityButton->gameObject()),
              zoom = Of("zoom", gui->zoomButton()->gameObject()),
              stations = Of("station list", gui->stationList->gameObject());
    // At 1280 wide the banner must exceed 512 pixels, at 1920 wide 768. A banner still narrow
    // would clear its neighbours without proving anything.
    ASSERT_GT(bannerBox.r.width, GetParam().w * 0.4f) << "the banner has grown";
    std::vector<Box> controls{fire, zoom, stations, joystick};
    // The secondary button may be absent, in which case it is left out of the controls.
    if (gui->secondaryAbilityButton)
        controls.push_back(Of("secondary fire", gui->secondaryAbilityButton->gameObject()));

    std::vector<std::pair<Box, Box>> pairs{
        {floating, objectives}, {floating, score},     {floating, scoreCaption},
        {score, objectives},    {floating, bannerBox}, {bannerBox, objectives},
        {bannerBox, score},     {floating, zoom},      {floating, top}};
    for (const Box& bar : bars) {
        // The bars are also held to the screen's edges, since being apart from everything else
        // would not show that they are visible.
        EXPECT_TRUE(OnScreen(bar, GetParam()));
        for (const Box& other : {bannerBox, score, scoreCaption, menu, objectives, floating, top})
            pairs.push_back({bar, other});
    }
    for (const Box& weapon : weapons)
        for (const Box& other : {bannerBox, menu, joystick, top, floating}) pairs.push_back({weapon, other});
    // The lower notifications must leave every control free to be pressed, the secondary fire
    // included when there is one.
    for (const Box& control : controls) pairs.push_back({bottom, control});
    for (const auto& [a, b] : pairs) EXPECT_TRUE(Apart(a, b));
    // Neighbours in the panel's order are compared. Starting at 1 keeps i - 1 from wrapping below
    // zero, and a single bar gives no pair.
    for (size_t i = 1; i < bars.size(); ++i) EXPECT_TRUE(Apart(bars[i - 1], bars[i]));

    // The build points, where the bought towers stand (foot and top), are not under the list.
    engine::Camera* camera = CameraNavigator::instance->currentCamera();
    ASSERT_NE(camera, nullptr);
    for (SpawnBeacon* beacon : engine::FindObjectsOfType<SpawnBeacon>(true))
        for (float up : {0.0f, 4.0f}) {
            // Each build point is sampled twice, at its foot and 4 units above it, so a tower
            // whose top alone is under the list is caught too.
            const engine::Vector3 p =
                camera->WorldToScreenPoint(beacon->transform().position() + engine::Vector3(0.0f, up, 0.0f));
            // A point at or behind the camera's plane is not in the picture, and its projected x
            // and y would mean nothing.
            if (p.z <= 0.0f) continue;
            for (const Box& weapon : weapons)
                EXPECT_FALSE(weapon.r.Contains(engine::Vector2(p.x, p.y)))
                    << beacon->gameObject().name << " at " << p.x << ", " << p.y << " is under "
                    << Describe(weapon);
        }
}

// Two missions at two sizes make four parameters, so the two tests above run eight times in all.
INSTANTIATE_TEST_SUITE_P(Sizes, HudLayout,
                         ::testing::Values(Size{1280, 720, "mission_01"}, Size{1920, 1080, "mission_01"},
                                           Size{1280, 720, "mission_02"}, Size{1920, 1080, "mission_02"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // forms such as "mission_01_1280x720". They must also be unique,
                             // which the mission and the size ensure together.
                             return std::string(info.param.mission) + "_" + std::to_string(info.param.w) +
                                    "x" + std::to_string(info.param.h);
                         });

}  // namespace
