// The shipped mission played headless by an input script, as a player's machine runs it: the
// start-wave button pressed in each preparation, no shot fired, so the headquarters falls.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(MissionRun, TheFirstMissionWithoutAShotFiredEndsInDefeatAndLeavesNoRecord) {
    test::TempFolder folder;
    const fs::path source = GUNWARD_SOURCE_DIR;
    const test::GameRun run =
        test::RunGame(source, {"--headless", "--scene", "mission_01", "--seconds", "240", "--data-dir",
                               folder.data().string(), "--input",
                               (source / "tests/scripts/mission_01_defeat.json").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Victory"), std::string::npos) << run.output;
    // The mission's own lines, in order (each start pressed twice: the first press only warns
    // of the unspent build points): wave 1 reaches the headquarters and clears, wave 2 destroys it.
    const std::vector<std::string> expected = {
        "SetMissionStage1", "SpawnWave", "SetMissionStage2", "StartWave", "WaveCleared", "SpawnWave",
        "SetMissionStage1", "SetMissionStage2", "StartWave", "SetDefeatGameStateDelayed", "SetDefeatGameState"};
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        for (const std::string& text : expected)
            if (line == "[info] " + text) {
                lines.push_back(text);
                break;
            }
    EXPECT_EQ(lines, expected) << run.output;
    // A defeat records nothing.
    EXPECT_FALSE(fs::exists(folder.data() / "savedGame.pp"));
}

}  // namespace
