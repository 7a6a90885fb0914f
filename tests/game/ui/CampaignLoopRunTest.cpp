// The mission loop from boot, as a player's machine runs it headless: the campaign map's start
// button, the first mission won by the mission's script, the end panel's Continue twice (the
// unlock, then the map), and the map again with the mission's stars and the next one open.
// Screenshots of the end panel and of the map are probed by their pixels.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GUNWARD_SOURCE_DIR;

test::GameRun Loop(const test::TempFolder& folder, int frames, const fs::path& shot) {
    return test::RunGame(kSource, {"--headless", "--data-dir", folder.data().string(), "--frames",
                                   std::to_string(frames), "--size", "1440x810", "--screenshot", shot.string(),
                                   "--input", (kSource / "tests/scripts/start_scene_mission_01_victory.json").string()});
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
                const unsigned char* c = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
                if (is(c[0], c[1], c[2])) return true;
            }
        return false;
    }
};

bool Gold(int r, int g, int b) { return r > 200 && g > 150 && b < 90; }
bool Ink(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }

TEST(CampaignLoopRun, FromBootTheMapStartsTheMissionAndTheWinLeadsBackToTheMapWithItsStars) {
    test::TempFolder folder;
    const fs::path mapShot = folder.path() / "map.png";
    const test::GameRun run = Loop(folder, 1500, mapShot);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    size_t at = 0;
    for (const char* line : {"SceneLoaded 'Loading'", "SceneLoaded 'start_scene'", "SceneLoaded 'Loading'",
                             "SceneLoaded 'mission_01'", "SetVictoryGameState",
                             "[Saved Games] Saving to file. There are 1 missions complete.", "SceneLoaded 'Loading'",
                             "SceneLoaded 'start_scene'"}) {
        const size_t next = run.output.find(line, at);
        ASSERT_NE(next, std::string::npos) << "'" << line << "' after the earlier lines\n" << run.output;
        at = next + 1;
    }
    // The peer reads the won mission's record.
    const test::ProcessRun peer = test::RunProcess(
        {GUNWARD_MONO, GUNWARD_SAVE_FILE_PEER, "read", (folder.data() / "savedGame.pp").string()});
    ASSERT_EQ(peer.status, 0) << peer.output;
    std::istringstream lines(peer.output);
    std::string missions, record;
    std::getline(lines, missions);
    std::getline(lines, record);
    EXPECT_EQ(missions, "missions 1");
    EXPECT_EQ(record, "record mission_01 mission_01 500 2 shared");

    // The map again: mission_01's silver rating, mission_02's number, the start button, the marker.
    const Picture map(mapShot);
    ASSERT_EQ(map.w, 1440) << "no readable screenshot";
    EXPECT_TRUE(map.Any(690, 90, 750, 150, [](int r, int g, int b) {
        return r > 165 && r < 215 && g > 165 && g < 215 && b > 170 && b < 225;
    })) << "silver";
    EXPECT_TRUE(map.Any(705, 185, 735, 220, Ink)) << "mission_02's number";
    EXPECT_TRUE(map.Any(960, 710, 1210, 760, Gold)) << "the start button";
    EXPECT_TRUE(map.Any(420, 420, 490, 485, Gold)) << "the marker on the planet";
}

TEST(CampaignLoopRun, TheEndPanelShowsTheVictoryBadgeTwoLitStarsOfThreeAndTheScore) {
    test::TempFolder folder;
    const fs::path shot = folder.path() / "end.png";
    const test::GameRun run = Loop(folder, 1290, shot);
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture end(shot);
    ASSERT_EQ(end.w, 1440) << "no readable screenshot";
    EXPECT_TRUE(end.Any(650, 150, 790, 285, [](int r, int g, int b) { return g > 120 && r < 80 && b < 100; }))
        << "the victory badge";
    EXPECT_TRUE(end.Any(590, 330, 655, 395, Gold)) << "the first star lit";
    EXPECT_TRUE(end.Any(687, 330, 752, 395, Gold)) << "the second star lit";
    EXPECT_FALSE(end.Any(785, 330, 850, 395, Gold)) << "the third star dark";
    EXPECT_TRUE(end.Any(785, 330, 850, 395, [](int r, int g, int b) {
        return r > 35 && r < 90 && g > 35 && g < 90 && b > 40 && b < 100;
    }));
    EXPECT_TRUE(end.Any(680, 455, 760, 500, Ink)) << "ink in the score";
}

}  // namespace
