// The controls page used as a person uses it, with a game controller through the input
// script: a pad is connected and taken, the menu opened, the zoom row rebound from "y" to
// "leftstick" and the page closed with "b"; the data folder then keeps the rebinding, and a
// restarted game zooms on "leftstick" in the gunner view and no longer on "y".

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/InputMapping.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/GunnerCamera.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/ui/menus/MapControlsView.h"
#include "game/ui/menus/Menu.h"
#include "tests/game/ui/ShippedGameRun.h"

namespace {

namespace fs = std::filesystem;
const fs::path kScripts = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts";

/// The shipped game with a script, drawn by a presenter in a hidden 1280 x 720 window, as the
/// game's window draws it: the script's positions are the picture's.
struct WindowedRun {
    std::unique_ptr<engine::Presenter> presenter;
    std::unique_ptr<test::ShippedGameRun> run;
    WindowedRun(const fs::path& script, const std::string& storedMaps = {}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::PresenterOptions options;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        EXPECT_TRUE(presenter) << error;
        run = std::make_unique<test::ShippedGameRun>(script, std::string(), storedMaps);
    }
    bool playing() const { return run->script && !run->script->failed(); }
    void Frame() {
        if (presenter) presenter->PumpEvents(run->cw.world());
        run->cw.tw().Frame();
    }
};

game::CameraZoomWithLevels* GunnerZoom() {
    game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
    game::GunnerCamera* gunner = navigator ? navigator->gunnerCameraInstance() : nullptr;
    return gunner && navigator->currentCamera() == gunner->camera() ? gunner->cameraZoomWithLevels()
                                                                    : nullptr;
}

/// Plays the after-remap script: the zoom level when the gunner view first shows, after the
/// "leftstick" press and after the "y" press (frames from the script's steps).
struct ZoomSteps {
    int inView = -1, afterLeftStick = -1, afterY = -1;
    bool keptAside = false, stillThere = false;
};
ZoomSteps PlayZoomScript(const std::string& storedMaps) {
    WindowedRun windowed(kScripts / "mission_01_zoom_after_remap.json", storedMaps);
    test::ShippedGameRun& run = *windowed.run;
    ZoomSteps steps;
    // A garbage store is reported where it is read, at the start.
    run.cw.tw().log().ExpectError("not a store of controller maps");
    const fs::path maps = engine::Paths::persistentDataPath() / "controllerMaps.json";
    for (int frame = 0; frame < 1400 && windowed.playing(); ++frame) {
        windowed.Frame();
        const int64_t now = engine::Time::frameCount();
        game::CameraZoomWithLevels* zoom = GunnerZoom();
        const int level = zoom ? zoom->selectedZoomLevelIndex() : -1;
        if (now == 1040) steps.inView = level;
        if (now == 1080) steps.afterLeftStick = level;
        if (now == 1140) steps.afterY = level;
    }
    EXPECT_TRUE(run.script && !run.script->failed()) << (run.script ? run.script->error() : "");
    steps.keptAside = fs::exists(maps.string() + ".corrupt-1");
    steps.stillThere = fs::exists(maps);
    return steps;
}

TEST(RemapZoomRun, APadRebindsTheZoomOnTheControlsPageAndARestartedGameKeepsIt) {
    std::string stored;
    {
        WindowedRun windowed(kScripts / "mission_01_remap_zoom.json");
        test::ShippedGameRun& run = *windowed.run;
        game::MapControlsView* page = nullptr;
        bool listened = false;
        for (int frame = 0; frame < 700 && windowed.playing(); ++frame) {
            windowed.Frame();
            game::GameControllerRecurrent* recurrent =
                game::GameController::instance ? game::GameController::instance->recurrentInstance()
                                               : nullptr;
            game::Menu* menu = recurrent ? recurrent->canvasMenuInstance() : nullptr;
            if (menu && menu->mapControlsViewInstance()) page = menu->mapControlsViewInstance();
            if (page && page->inputMapper().isListening()) {
                listened = true;
                EXPECT_EQ(page->inputMapper().context().actionName, "Toggle Zoom");
            }
        }
        ASSERT_TRUE(run.script && !run.script->failed()) << (run.script ? run.script->error() : "");
        ASSERT_NE(page, nullptr) << "the page was opened";
        EXPECT_TRUE(listened);
        EXPECT_FALSE(page->gameObject().activeSelf()) << "closed with the pad's cancel";
        engine::ControllerMap* pads = engine::InputMapping::Current().player().GetMap(
            engine::ControllerType::Joystick, "Gunner Camera");
        ASSERT_NE(pads, nullptr);
        int zoomBindings = 0;
        for (const auto& b : pads->bindings)
            if (b.action == "Toggle Zoom") {
                ++zoomBindings;
                EXPECT_EQ(b.element, "leftstick");
            }
        EXPECT_EQ(zoomBindings, 1);
        auto file = engine::ReadTextFile(engine::Paths::persistentDataPath() / "controllerMaps.json");
        ASSERT_TRUE(file) << file.error();
        stored = file.value();
    }
    EXPECT_NE(stored.find(R"("action": "Toggle Zoom", "element": "leftstick")"), std::string::npos) << stored;

    // Restarted with that file in the data folder: "leftstick" zooms, "y" does nothing.
    const ZoomSteps kept = PlayZoomScript(stored);
    EXPECT_EQ(kept.inView, 0);
    EXPECT_EQ(kept.afterLeftStick, 1);
    EXPECT_EQ(kept.afterY, 1);
}

TEST(RemapZoomRun, WithoutStoredMapsYZoomsAndAGarbageFileIsKeptAside) {
    const ZoomSteps shipped = PlayZoomScript("not json {");
    EXPECT_EQ(shipped.inView, 0);
    EXPECT_EQ(shipped.afterLeftStick, 0);
    EXPECT_EQ(shipped.afterY, 1);
    EXPECT_FALSE(shipped.stillThere);
    EXPECT_TRUE(shipped.keptAside);
}

}  // namespace
