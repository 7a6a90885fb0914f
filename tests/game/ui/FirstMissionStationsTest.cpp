// The first mission's station rail driven from the gunner display's station list, by the
// rail-stations script as a player clicks: the wave is started, the view glides into the
// gunner camera, and the items "3", "2", "1" are clicked in turn. After each move the tower
// stands at its station, the indicator at that station's place along its area and only the
// chosen number is tinted; each click counts one move, a selection from code none.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/SplineController.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/StationList.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/mission_01_rail_stations.json";

TEST(FirstMissionStations, ClickingTheStationItemsRidesTheTowerToEachStationAndTheIndicatorFollows) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    auto script = engine::InputScript::Load(kScript);
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));

    struct Stop {
        int frame;  // before the next click
        float x;    // the tower's
        float sliderT;
        const char* tinted;
        uint64_t moves;
    };
    const Stop stops[] = {
        {390, 40.0f, 0.0f, "1", 0},  // in the gunner view at the default station, nothing moved yet
        {690, 120.0f, 1.0f, "3", 1},
        {990, 80.0f, 0.5f, "2", 2},
        {1290, 40.0f, 0.0f, "1", 3},
    };
    for (const Stop& stop : stops) {
        while (engine::Time::frameCount() < stop.frame) cw.tw().Frame();
        SCOPED_TRACE("frame " + std::to_string(stop.frame));
        ASSERT_FALSE(player.failed()) << player.error();
        game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
        ASSERT_NE(navigator, nullptr);
        game::GunnerCameraGui* gui = navigator->gunnerCameraGuiInstance();
        ASSERT_NE(gui, nullptr);
        EXPECT_TRUE(gui->gameObject().activeInHierarchy()) << "the gunner view is shown";
        game::StationList* list = gui->stationList.get();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->items(), nullptr);
        ASSERT_EQ(list->items()->size(), 3u);
        game::SplineController* rail = navigator->splineController();
        ASSERT_NE(rail, nullptr);
        // The rail is listed after its tower in the scene: the tower still finds its stations.
        ASSERT_EQ(rail->splineStops().size(), 3u);
        EXPECT_EQ(rail->splineStops()[2]->gameObject().name, "Station3");
        EXPECT_NEAR(rail->transform().position().x, stop.x, 0.01f);
        EXPECT_FALSE(rail->isRunning()) << "arrived";
        EXPECT_NEAR(list->sliderT(), stop.sliderT, 1e-4f);
        const engine::RectTransform* area = list->positionIndicatorArea.get();
        const engine::RectTransform* indicator = list->splineControllerPositionIndicator.get();
        ASSERT_TRUE(area && indicator);
        EXPECT_NEAR(indicator->anchoredPosition.x / area->size().x, stop.sliderT, 1e-4f);
        for (const auto& meta : *list->items()) {
            engine::Toggle* toggle = meta->itemInstance.get();
            ASSERT_NE(toggle, nullptr);
            const bool chosen = meta->text == stop.tinted;
            EXPECT_EQ(toggle->isOn(), chosen) << meta->text;
            auto* label = toggle->transform().GetChild(1)->gameObject().GetComponent<engine::TextLabel>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->color.r, chosen ? list->selectionTint.r : 1.0f) << meta->text;
        }
        game::MissionController* mission = game::MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->statistics()->moves.GetValueRaw(), stop.moves);
    }

    // Shown again, the list selects the rail's current target from code: no move, no count.
    game::StationList& list = *game::CameraNavigator::instance->gunnerCameraGuiInstance()->stationList;
    game::SplineController& rail = *list.splineController;
    rail.SetTargetSplineStop(list.splineStops()[1].get());
    list.gameObject().SetActive(false);
    list.gameObject().SetActive(true);
    cw.tw().Frames(30);
    EXPECT_TRUE((*list.items())[1]->itemInstance->isOn());
    EXPECT_FALSE((*list.items())[0]->itemInstance->isOn());
    EXPECT_FALSE(rail.isRunning());
    EXPECT_NEAR(rail.transform().position().x, 40.0f, 0.01f);
    EXPECT_EQ(game::MissionController::instance->statistics()->moves.GetValueRaw(), 3u);
}

}  // namespace
