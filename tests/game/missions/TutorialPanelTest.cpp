// The first mission's tutorial panel on the shipped content, as a new player meets it: the
// picture is shipped, the OK button is drawn large enough to click at the common window sizes, a
// pointer click on it (and only on it) or the interface's cancel puts the panel away, and the
// flag is written then, not when the panel opens. The built game draws the panel for the pixel
// probes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TowerSpawner.h"
#include "game/missions/MissionController.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameController.h"
#include "game/ui/menus/Menu.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GUNWARD_SOURCE_DIR;

TutorialController* Tutorial() {
    return GameController::instance->recurrentInstance()->tutorialControllerInstance();
}

engine::Rect ScreenRectOf(const engine::Component* c) {
    return c->gameObject().GetComponent<engine::RectTransform>()->screenRect();
}

engine::Vector2 CentreOf(const engine::Rect& r) {
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

TEST(TutorialPanel, ANewPlayerPutsTheFirstMissionPictureAwayByClickingOkWhereItIsDrawn) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        test::ShippedGameRun run;
        engine::Screen::SetResolution(size.w, size.h);
        run.Load("mission_01");
        run.cw.tw().Frames(30);  // faded in
        TutorialController* tutorial = Tutorial();
        ASSERT_TRUE(tutorial->isShown()) << "mission 1 offers the picture to a new player";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstMissionStart")) << "nothing is written on showing";
        ASSERT_NE(tutorial->_image.get(), nullptr);
        EXPECT_EQ(tutorial->_image->sprite, "tutorial/first_mission");
        EXPECT_TRUE(fs::exists(kSource / "assets/textures" / (tutorial->_image->sprite + ".png")))
            << "the picture is shipped";

        // The button: on screen, at least a finger's size, labelled.
        const engine::Rect ok = ScreenRectOf(tutorial->_okButton.get());
        EXPECT_GE(ok.width, 160.0f);
        EXPECT_GE(ok.height, 48.0f);
        EXPECT_GE(ok.x, 0.0f);
        EXPECT_GE(ok.y, 0.0f);
        EXPECT_LE(ok.x + ok.width, static_cast<float>(size.w));
        EXPECT_LE(ok.y + ok.height, static_cast<float>(size.h));
        auto* label = tutorial->_okButton->gameObject().GetComponentInChildren<engine::TextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "OK");
        // The picture stands clear of the button.
        const engine::Rect picture = ScreenRectOf(tutorial->_image.get());
        EXPECT_GT(picture.y, ok.y + ok.height);

        // A click beside the button does nothing; one on it puts the panel away and stores the flag.
        run.cw.tw().Click({ok.x - 40.0f, ok.y + ok.height / 2.0f});
        run.cw.tw().Frames(30);
        EXPECT_TRUE(tutorial->isShown()) << "a click beside OK";
        run.cw.tw().Click(CentreOf(ok));
        run.cw.tw().Frames(30);  // the 0.3 s fade
        EXPECT_FALSE(tutorial->isShown()) << "a click on OK";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstMissionStart", 0), 1);
        EXPECT_FALSE(GameController::AnyOverlayDialogsVisible()) << "input goes back to the mission";
    }
}

TEST(TutorialPanel, AQuitWithThePictureOpenShowsItAgainCancelPutsItAwayAndSoDoesTheMenusTutorialOk) {
    test::ShippedGameRun run;
    engine::Screen::SetResolution(1280, 720);
    run.Load("mission_01");
    run.cw.tw().Frames(30);
    ASSERT_TRUE(Tutorial()->isShown());
    // Back to the map with the picture up (as a quit would leave it): shown again on the next visit.
    run.Load("start_scene");
    run.Load("mission_01");
    run.cw.tw().Frames(30);
    ASSERT_TRUE(Tutorial()->isShown()) << "not dismissed, so offered again";
    // The interface's cancel (Escape on the keyboard) puts it away as OK does.
    auto& input = engine::InputSystem::Of(run.cw.world());
    input.Push(engine::InputEvent::Key("Escape", true));
    run.cw.tw().Frame();
    input.Push(engine::InputEvent::Key("Escape", false));
    run.cw.tw().Frames(30);
    ASSERT_FALSE(Tutorial()->isShown());
    ASSERT_EQ(engine::PlayerPrefs::GetInt("FirstMissionStart", 0), 1);

    // The campaign map's menu: TUTORIAL shows the panel over the menu, OK puts it away and
    // leaves the menu open.
    run.Load("start_scene");
    GameController::instance->SetIsMenuOpen(true);
    run.cw.tw().Frames(30);
    Menu* menu = GameController::instance->recurrentInstance()->canvasMenuInstance();
    engine::Transform* button = menu->transform().Find("Panel/TutorialButton");
    ASSERT_NE(button, nullptr);
    run.cw.tw().Click(CentreOf(button->gameObject().GetComponent<engine::RectTransform>()->screenRect()));
    run.cw.tw().Frames(30);
    ASSERT_TRUE(Tutorial()->isShown()) << "the menu's TUTORIAL";
    run.cw.tw().Click(CentreOf(ScreenRectOf(Tutorial()->_okButton.get())));
    run.cw.tw().Frames(30);
    EXPECT_FALSE(Tutorial()->isShown());
    EXPECT_TRUE(menu->gameObject().activeInHierarchy()) << "the menu stays";
    EXPECT_TRUE(menu->canvas->enabled());
}

TEST(TutorialPanel, ForASeasonedPlayerTheBuildMenuAndTheInGameMenuLeaveTheUnshownPanelHidden) {
    test::ShippedGameRun run;
    engine::PlayerPrefs::SetInt("FirstMissionStart", 1);
    run.Load("mission_01");
    run.cw.tw().Frames(30);
    // The mission asked for the panel: it was made, with its canvas off, and not shown.
    engine::Canvas* tutorial = Tutorial()->canvas();
    ASSERT_FALSE(tutorial->enabled());
    ASSERT_TRUE(tutorial->gameObject().activeInHierarchy()) << "only its canvas keeps it off";
    MissionController* mission = MissionController::instance.get();
    engine::Canvas* preparation = mission->canvasStage1.get();
    ASSERT_TRUE(preparation->enabled());
    TowerSpawner* spawner = TowerSpawner::instance.get();
    ASSERT_TRUE(spawner->hasSpawnBeacons());

    spawner->ShowRadialMenu(*spawner->spawnBeacons().front());
    run.cw.tw().Frames(10);
    EXPECT_FALSE(preparation->enabled()) << "the build menu alone";
    spawner->HideRadialMenu();
    run.cw.tw().Frames(10);
    EXPECT_TRUE(preparation->enabled()) << "the screen as it was";
    EXPECT_FALSE(tutorial->enabled()) << "no white screen after the build menu";

    GameController::instance->SetIsMenuOpen(true);
    run.cw.tw().Frames(30);
    EXPECT_FALSE(preparation->enabled()) << "the menu alone";
    GameController::instance->SetIsMenuOpen(false);
    run.cw.tw().Frames(30);
    EXPECT_TRUE(preparation->enabled());
    EXPECT_FALSE(tutorial->enabled()) << "no white screen after the menu";
}

// The built game's picture of the tutorial panel for a new player, then of the mission after a
// click on OK where the panel drew it. The map's start is pressed by its path: the tutorial is
// what this test imitates a person on.
struct Shot : test::Screenshot {
    explicit Shot(const fs::path& file) : Screenshot(Load(file)) {}
    // The share of the picture taken by its most common colour (quantised to 16 levels).
    double LargestColourShare() const {
        std::vector<int> counts(4096, 0);
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            ++counts[static_cast<size_t>((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | rgb[i + 2] >> 4)];
        int most = 0;
        for (int c : counts) most = std::max(most, c);
        return static_cast<double>(most) / static_cast<double>(w * h);
    }
};

bool Yellow(const unsigned char* c) {
    return c[0] > 200 && c[1] > 150 && c[2] < 90;
}

TEST(TutorialPanelRun, TheBuiltGameDrawsThePictureAndItsOkButtonWhichAClickPutsAway) {
    // At 1440 x 810, the size the default resolution option lays the interface out for headless:
    // the canvas scale is 0.75, so OK (320 x 96 units, 300 below the centre) spans x 600..840
    // and y 144..216 from the bottom.
    constexpr int kW = 1440, kH = 810;
    const int okX = kW / 2, okY = kH / 2 - 225;
    test::TempFolder folder;
    const fs::path input = folder.path() / "tutorial_ok.json";
    {
        std::ofstream out(input);
        out << R"([{"frame": 60, "step": "press", "path": "CampaignMap/Overview/StartButton"},)"
            << R"({"frame": 200, "step": "mouse move", "position": [)" << okX << ", " << okY << "]},"
            << R"({"frame": 201, "step": "mouse down", "button": 0},)"
            << R"({"frame": 202, "step": "mouse up", "button": 0}])";
    }
    auto run = [&](int frames, const fs::path& shot) {
        test::TempFolder data;
        const test::GameRun r = test::RunGame(
            kSource, {"--headless", "--data-dir", data.data().string(), "--size",
                      std::to_string(kW) + "x" + std::to_string(kH), "--frames", std::to_string(frames),
                      "--input", input.string(), "--screenshot", shot.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        std::ifstream prefs(data.data() / "prefs.json");
        std::stringstream text;
        text << prefs.rdbuf();
        return text.str();
    };

    const fs::path open = folder.path() / "open.png";
    const std::string prefsOpen = run(190, open);
    const Shot panel(open);
    ASSERT_EQ(panel.w, kW) << "no readable screenshot";
    EXPECT_LT(panel.LargestColourShare(), 0.6) << "the panel is not one colour";
    // Probed beside the label, top-down rows.
    const int row = kH - okY;
    EXPECT_TRUE(Yellow(panel.At(okX - 90, row - 20))) << "OK's colour where it stands";
    EXPECT_TRUE(Yellow(panel.At(okX + 90, row + 20)));
    EXPECT_FALSE(Yellow(panel.At(okX - 140, row))) << "and not beside it";
    EXPECT_EQ(prefsOpen.find("FirstMissionStart"), std::string::npos)
        << "not written on showing: " << prefsOpen;

    const fs::path closed = folder.path() / "closed.png";
    const std::string prefsClosed = run(260, closed);
    const Shot mission(closed);
    ASSERT_EQ(mission.w, kW);
    EXPECT_FALSE(Yellow(mission.At(okX - 90, kH - okY - 20)) && Yellow(mission.At(okX + 90, kH - okY + 20)))
        << "the panel is gone";
    EXPECT_NE(prefsClosed.find("FirstMissionStart"), std::string::npos) << prefsClosed;
}

}  // namespace
