// A mission reached from the campaign map has its own world settings, not those of the
// loading scene it was loaded through: in process (the fog the loading scene turns on is off
// again in the mission) and in the built game's picture of the first mission's preparation
// (the ground in its own green, not the loading scene's fog colour).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/MissionController.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/ui/ShippedGameRun.h"

namespace {

namespace fs = std::filesystem;
using engine::RenderSettings;

TEST(MissionWorldSettings, AMissionLoadedFromTheMapThroughTheLoadingSceneDropsItsFog) {
    test::ShippedGameRun run;
    EXPECT_FALSE(RenderSettings::fog()) << "the map has no fog of its own";
    game::GameController::instance->LoadScene("mission_01", true, false);
    bool foggedWhileLoading = false;
    for (int i = 0; i < 600 && !game::MissionController::instance; ++i) {
        run.cw.tw().Frame();
        if (engine::SceneManager::GetActiveScene().name() == "Loading")
            foggedWhileLoading = foggedWhileLoading || RenderSettings::fog();
    }
    run.RunUntilLoaded("mission_01");
    EXPECT_TRUE(foggedWhileLoading) << "the loading scene's own fog, on its way";
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), RenderSettings::kDefaultFogDensity);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, RenderSettings::kDefaultAmbientLight.r);
}

TEST(MissionWorldSettings, TheFirstMissionsPreparationFromTheMapShowsItsGroundNotTheLoadingFog) {
    test::TempFolder folder;
    // A player who has seen the tutorial once: the preparation is not covered by it.
    test::TempFolder::Write(folder.data() / "prefs.json",
                            R"({"float":{},"int":{"FirstMissionStart":1},"string":{}})");
    // The map's START as a person clicks it at 1280 x 720 (pixels from the bottom left).
    const fs::path script = folder.path() / "start.json";
    test::TempFolder::Write(script, R"([{"frame": 60, "step": "mouse move", "position": [967, 67]},
                                        {"frame": 61, "step": "mouse down", "button": 0},
                                        {"frame": 62, "step": "mouse up", "button": 0}])");
    const fs::path shot = folder.path() / "preparation.png";
    const test::GameRun run = test::RunGame(
        GUNWARD_SOURCE_DIR, {"--headless", "--frames", "130", "--input", script.string(), "--data-dir",
                             folder.data().string(), "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("SceneLoaded 'mission_01'"), std::string::npos) << run.output;
    const test::Screenshot picture = test::Screenshot::Load(shot);
    ASSERT_EQ(picture.w, 1280) << run.output;
    int fog = 0, ground = 0, all = 0;
    for (int y = 200; y < picture.h; y += 4)
        for (int x = 0; x < 900; x += 4) {
            const unsigned char* c = picture.At(x, y);
            ++all;
            fog += std::abs(c[0] - 140) < 12 && std::abs(c[1] - 163) < 12 && std::abs(c[2] - 184) < 12;
            ground += c[0] > c[2] + 15 && c[1] > c[2] + 10;  // the soil's browns
        }
    EXPECT_LT(fog, all / 20) << "the loading scene's fog colour";
    EXPECT_GT(ground, all / 2) << "the battlefield's own ground";
}

}  // namespace
