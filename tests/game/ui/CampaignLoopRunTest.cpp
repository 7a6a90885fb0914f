// The mission loop for a player: the campaign map's start button, the first mission won (every
// enemy shot as it enters), the end panel's Continue twice (the unlock, then the map), and the
// map again with the mission's rating and the next mission open; the save file is read by the
// independent peer. Then the built game, run headless from boot by an input script, is probed
// by its screenshots: the map's first view and the end panel after a defeat.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/Health.h"
#include "game/missions/MissionController.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GUNWARD_SOURCE_DIR;

engine::Button* ButtonAt(const char* root, const char* path) {
    engine::GameObject* object = engine::GameObject::Find(root);
    engine::Transform* t = object ? object->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

TEST(CampaignLoop, TheMapStartsTheMissionAndItsWinLeadsBackToTheMapWithItsRatingAndTheNextMissionOpen) {
    test::ShippedGameRun run;
    ASSERT_NE(CampaignMapController::instance.get(), nullptr);
    run.cw.tw().Frames(30);  // the overview's fade in
    ASSERT_TRUE(ButtonAt("CampaignMap", "Overview/StartButton")->Press());
    run.RunUntilLoaded("mission_01");
    MissionController* mission = MissionController::instance.get();
    ASSERT_NE(mission, nullptr);
    // Play: start each wave as soon as the button takes it, shoot every enemy that enters.
    for (int frame = 0; frame < 60 * 240 && mission->missionState == MissionState::Unresolved; ++frame) {
        if (mission->missionStage == MissionStage::Preparation)
            if (engine::Button* start = ButtonAt("CanvasStage1", "StartWaveButton")) start->Press();
        for (const auto& ref : mission->allEnemies)
            if (EnemyBase* enemy = ref.get(); enemy && enemy->gameObject().activeInHierarchy() && enemy->health()->isAlive()) {
                HealthOffsetInfo shot;
                shot.gun = GunType::BasePrimary;
                shot.value = enemy->health()->currentHealth() + 1.0f;
                enemy->health()->Decrease(shot);
            }
        run.cw.tw().Frame();
    }
    ASSERT_EQ(mission->missionState, MissionState::Victory);
    MissionStatePresenter* panel = mission->missionStatePresenter.get();
    for (int frame = 0; frame < 60 * 10 && panel->shown() == 0; ++frame) run.cw.tw().Frame();
    ASSERT_EQ(panel->shown(), 1);
    EXPECT_EQ(panel->missionState(), MissionState::Victory);
    EXPECT_EQ(panel->starCount(), mission->missionDefinition->GetStarCount());
    EXPECT_EQ(panel->finalScore(), mission->playerScore);
    EXPECT_EQ(panel->_finalScoreAnimator->text, std::to_string(mission->playerScore));
    run.cw.tw().Frames(30);
    engine::Button* next = ButtonAt("CanvasMissionState", "MissionState/Root/ContinueButton");
    ASSERT_TRUE(next->Press());
    EXPECT_EQ(panel->currentPanel(), panel->_unlocksRootTransform.get()) << "the first win's rocket gun";
    ASSERT_TRUE(next->Press());
    run.RunUntilLoaded("start_scene");

    // The log, in order.
    std::vector<std::string> messages;
    for (const auto& r : run.cw.log().records()) messages.push_back(r.message);
    size_t at = 0;
    for (const char* line : {"SceneLoaded 'Loading'", "SceneLoaded 'start_scene'", "SceneLoaded 'Loading'",
                             "SceneLoaded 'mission_01'", "SetVictoryGameState",
                             "[Saved Games] Saving to file. There are 1 missions complete.", "SceneLoaded 'Loading'",
                             "SceneLoaded 'start_scene'"}) {
        while (at < messages.size() && messages[at] != line) ++at;
        ASSERT_LT(at, messages.size()) << "'" << line << "' after the lines before it";
        ++at;
    }
    // The map: mission_01 rated by its stars, mission_02 open and selected.
    CampaignMapController* map = CampaignMapController::instance.get();
    ASSERT_NE(map, nullptr);
    const auto& items = map->planetOverviewGuiMissionList->items();
    ASSERT_EQ(items.size(), 2u);
    const auto sprite = [&](size_t i) { return static_cast<engine::Image*>(items[i].toggle->targetGraphic.get())->sprite; };
    EXPECT_TRUE(sprite(0) == "ui/mission_bronze" || sprite(0) == "ui/mission_silver" || sprite(0) == "ui/mission_gold")
        << sprite(0);
    EXPECT_FALSE(map->allMissions()[1]->isLocked());
    EXPECT_EQ(map->GetSelectedMission(), map->allMissions()[1].get());

    // The peer reads the won mission's record from the data folder.
    const test::ProcessRun peer =
        test::RunProcess({GUNWARD_MONO, GUNWARD_SAVE_FILE_PEER, "read", (engine::Paths::persistentDataPath() / "savedGame.pp").string()});
    ASSERT_EQ(peer.status, 0) << peer.output;
    std::istringstream lines(peer.output);
    std::string missions, record;
    std::getline(lines, missions);
    std::getline(lines, record);
    EXPECT_EQ(missions, "missions 1");
    EXPECT_EQ(record.rfind("record mission_01 mission_01 ", 0), 0u) << record;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    explicit Picture(const fs::path& file) {
        int channels = 0;
        unsigned char* p = stbi_load(file.c_str(), &w, &h, &channels, 3);
        if (p) rgb.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        stbi_image_free(p);
    }
    // Whether some pixel of the box (pixels from the top left) satisfies `is`.
    bool Any(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const unsigned char* c =
                    &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
                if (is(c[0], c[1], c[2])) return true;
            }
        return false;
    }
};

bool Gold(int r, int g, int b) { return r > 200 && g > 150 && b < 90; }
bool Ink(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }

test::GameRun RunBuilt(const test::TempFolder& folder, const std::vector<std::string>& more, const fs::path& shot) {
    std::vector<std::string> args{"--headless", "--data-dir", folder.data().string(), "--size", "1440x810",
                                  "--screenshot", shot.string()};
    args.insert(args.end(), more.begin(), more.end());
    return test::RunGame(kSource, args);
}

TEST(CampaignLoopRun, TheMapsFirstViewAndTheEndPanelAfterADefeatByTheirPixels) {
    test::TempFolder folder;
    const fs::path mapShot = folder.path() / "map.png";
    const test::GameRun boot = RunBuilt(folder, {"--frames", "100"}, mapShot);
    ASSERT_EQ(boot.status, 0) << boot.output;
    EXPECT_EQ(boot.output.find("[error]"), std::string::npos) << boot.output;
    const Picture map(mapShot);
    ASSERT_EQ(map.w, 1440) << "no readable screenshot";
    EXPECT_TRUE(map.Any(960, 710, 1210, 760, Gold)) << "the start button";
    EXPECT_TRUE(map.Any(690, 90, 750, 150, [](int r, int g, int b) { return b > 150 && r < 90; }))
        << "mission_01's open plate";
    EXPECT_TRUE(map.Any(705, 100, 735, 140, Ink)) << "mission_01's number";

    const fs::path endShot = folder.path() / "end.png";
    const test::GameRun lost =
        RunBuilt(folder, {"--seconds", "240", "--input", (kSource / "tests/scripts/start_scene_mission_01_defeat.json").string()},
            endShot);
    ASSERT_EQ(lost.status, 0) << lost.output;
    EXPECT_NE(lost.output.find("SetDefeatGameState"), std::string::npos) << lost.output;
    const Picture end(endShot);
    ASSERT_EQ(end.w, 1440);
    EXPECT_TRUE(end.Any(650, 150, 790, 285, [](int r, int g, int b) { return r > 140 && g < 60 && b < 60; }))
        << "the defeat badge";
    EXPECT_FALSE(end.Any(580, 320, 860, 400, Gold)) << "no star lit";
    EXPECT_TRUE(end.Any(600, 280, 840, 320, [](int r, int g, int b) { return r > 200 && g < 140; }))
        << "the defeat title";
}

}  // namespace
