// The shipped mission played headless to a victory by an input script, as a player's machine
// runs it: the save file it leaves is read by the independent peer (Mono's BinaryFormatter).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(MissionRun, TheFirstMissionPlayedToAVictoryLeavesASaveFileThePeerReads) {
    test::TempFolder folder;
    const fs::path source = GUNWARD_SOURCE_DIR;
    const test::GameRun run =
        test::RunGame(source, {"--headless", "--scene", "mission_01", "--frames", "1300", "--data-dir",
                               folder.data().string(), "--input",
                               (source / "tests/scripts/mission_01_victory.json").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    // Two waves, the second after the warning about unspent build points, then the victory.
    for (const char* line : {"SpawnWave", "SetMissionStage2", "WaveCleared", "SetVictoryGameStateDelayed",
                             "SetVictoryGameState"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

    const test::ProcessRun peer = test::RunProcess(
        {GUNWARD_MONO, GUNWARD_SAVE_FILE_PEER, "read", (folder.data() / "savedGame.pp").string()});
    ASSERT_EQ(peer.status, 0) << peer.output;
    // One record: the score is the challenge's bonus, two stars (the challenge met).
    std::istringstream lines(peer.output);
    std::string missions, record, playTime, stars;
    std::getline(lines, missions);
    std::getline(lines, record);
    std::getline(lines, playTime);
    std::getline(lines, stars);
    EXPECT_EQ(missions, "missions 1");
    EXPECT_EQ(record, "record mission_01 mission_01 500 2 shared");
    EXPECT_EQ(stars, "totalStarCount 2");
    ASSERT_EQ(playTime.rfind("totalPlayTime ", 0), 0u) << playTime;
    const float seconds =
        std::bit_cast<float>(static_cast<std::uint32_t>(std::strtoul(playTime.c_str() + 14, nullptr, 16)));
    EXPECT_GT(seconds, 15.0f);
    EXPECT_LT(seconds, 21.7f);  // the run's 1300 frames
}

}  // namespace
