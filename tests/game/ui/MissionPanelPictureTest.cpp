// The campaign map's mission panel as a player sees it at 1280 x 720: the built game from
// start-up, the first mission clicked on the map, and the panel's texts probed on the picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The panel at 1280 x 720 (pixels from the top left) and its START button.
constexpr int kPanelLeft = 693, kPanelRight = 1240, kPanelTop = 27, kPanelBottom = 693;
constexpr int kStartTop = 627, kStartBottom = 680, kStartLeft = 847, kStartRight = 1087;

bool Ink(const unsigned char* c) {
    return c[0] > 190 && c[1] > 190 && c[2] > 190;
}

/// The rows of text in the panel's column below `fromRow`, as [first, last] pixel rows of ink.
std::vector<std::pair<int, int>> TextRows(const test::Screenshot& s, int fromRow) {
    std::vector<std::pair<int, int>> rows;
    for (int y = fromRow; y < kPanelBottom; ++y) {
        bool ink = false;
        for (int x = kPanelLeft + 4; x < kPanelRight - 4 && !ink; ++x) ink = Ink(s.At(x, y));
        if (!ink) continue;
        if (!rows.empty() && rows.back().second >= y - 2)
            rows.back().second = y;
        else
            rows.emplace_back(y, y);
    }
    return rows;
}

TEST(MissionPanelPicture, TheFirstMissionsRewardsFitInsideThePanelAboveStart) {
    test::TempFolder folder;
    // A person's click on the mission's disc beside the planet, once the map is up.
    const fs::path script = folder.path() / "click_mission.json";
    test::TempFolder::Write(script, R"([
        {"frame": 70, "step": "mouse move", "position": [640, 615]},
        {"frame": 71, "step": "mouse down", "button": 0},
        {"frame": 72, "step": "mouse up", "button": 0}
    ])");
    const fs::path shot = folder.path() / "map.png";
    const test::GameRun run = test::RunGame(
        GUNWARD_SOURCE_DIR, {"--headless", "--data-dir", folder.data().string(), "--size", "1280x720",
                             "--frames", "400", "--input", script.string(), "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const test::Screenshot map = test::Screenshot::Load(shot);
    ASSERT_EQ(map.w, 1280) << "no readable screenshot";

    // The rewards are the last block of text in the panel: REWARDS and its five (Rockets,
    // Cluster grenade, Laser, Camera missile, Mortar tower), each line whole and clear of START.
    const std::vector<std::pair<int, int>> rows = TextRows(map, kPanelTop);
    std::string seen;
    for (const auto& [first, last] : rows) seen += " " + std::to_string(first) + "-" + std::to_string(last);
    size_t blockStart = rows.size();
    while (blockStart > 1 && rows[blockStart - 1].first - rows[blockStart - 2].second < 12) --blockStart;
    ASSERT_GT(blockStart, 0u) << "no text in the panel";
    --blockStart;
    EXPECT_EQ(rows.size() - blockStart, 6u) << "the rewards' lines; rows of text:" << seen;
    for (size_t i = blockStart; i < rows.size(); ++i)
        EXPECT_GE(rows[i].second - rows[i].first, 7)
            << "a line cut by its box at row " << rows[i].first << ":" << seen;
    EXPECT_LT(rows.back().second, kStartTop - 6) << "the last reward runs into START:" << seen;
    EXPECT_GT(rows.back().second, kPanelTop);

    // START is clear: gold all over but for its dark label, with no light text over it.
    int gold = 0, light = 0;
    for (int y = kStartTop + 3; y < kStartBottom - 3; ++y)
        for (int x = kStartLeft + 3; x < kStartRight - 3; ++x) {
            const unsigned char* c = map.At(x, y);
            gold += c[0] > 200 && c[1] > 150 && c[2] < 90;
            light += Ink(c);
        }
    EXPECT_GT(gold, (kStartBottom - kStartTop - 6) * (kStartRight - kStartLeft - 6) * 3 / 4)
        << "START's gold";
    EXPECT_EQ(light, 0) << "text drawn over START";
}

}  // namespace
