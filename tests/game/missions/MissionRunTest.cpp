// The shipped mission played headless by input scripts, as a player's machine runs them: with no
// tower bought and no shot fired the headquarters falls; with towers bought on the build points
// (and the player's tower handed to the AI) the mission is won and recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/shell/SaveFilePeerRead.h"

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
    // A defeat records nothing but its analytics events.
    EXPECT_FALSE(fs::exists(folder.data() / "savedGame.pp"));
    const std::string events = test::TempFolder::Read(folder.data() / "analytics.jsonl");
    EXPECT_NE(events.find(R"("event":"LevelStart","name":"Training Grounds")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("event":"LevelFail","name":"Training Grounds")"), std::string::npos) << events;
}

TEST(MissionRun, TheFirstMissionsRailStationsScriptRunsHeadlessWithoutAnError) {
    test::TempFolder folder;
    const fs::path source = GUNWARD_SOURCE_DIR;
    const test::GameRun run =
        test::RunGame(source, {"--headless", "--scene", "mission_01", "--input",
                               (source / "tests/scripts/mission_01_rail_stations.json").string(), "--seconds",
                               "40", "--data-dir", folder.data().string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[info] StartWave"), std::string::npos) << run.output;
}

TEST(MissionRun, TheFirstMissionWonByTowersLeavesASaveFileThePeerReads) {
    test::TempFolder folder;
    const fs::path source = GUNWARD_SOURCE_DIR;
    const test::GameRun run =
        test::RunGame(source, {"--headless", "--scene", "mission_01", "--frames", "5400", "--data-dir",
                               folder.data().string(), "--input",
                               (source / "tests/scripts/mission_01_victory.json").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    int cleared = 0;
    for (size_t at = run.output.find("[info] WaveCleared"); at != std::string::npos;
         at = run.output.find("[info] WaveCleared", at + 1))
        ++cleared;
    EXPECT_EQ(cleared, 2) << run.output;
    for (const char* line : {"[info] SetVictoryGameState\n", "[Saved Games] Saving to file. There are 1 missions complete."})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

    const test::SaveFilePeerRead peer = test::ReadWithSaveFilePeer(folder.data() / "savedGame.pp");
    ASSERT_EQ(peer.run.status, 0) << peer.run.output;
    EXPECT_EQ(peer.missions, "missions 1");
    // The start and the win went to the local analytics file, one JSON line each.
    std::istringstream events(test::TempFolder::Read(folder.data() / "analytics.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(events, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("event":"LevelStart","name":"Training Grounds","index":1,"parameters":{}})"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(
                  R"("event":"LevelComplete","name":"Training Grounds","index":1,"parameters":{"score":)"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[1].find(R"(,"starCount":)"), std::string::npos) << lines[1];
    EXPECT_EQ(peer.firstRecord.rfind("record mission_01 mission_01 ", 0), 0u) << peer.firstRecord;
}

}  // namespace
