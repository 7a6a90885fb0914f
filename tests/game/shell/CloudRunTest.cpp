// Two data folders sharing one saves folder, as two machines do through a synchronising tool:
// the game executable run headless three times, A, B, then A again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/platform/TempFolder.h"
#include "tests/game/shell/SaveFilePeerRead.h"
#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;

// Serves both as the root of the input scripts and as the working directory of the runs.
const fs::path kSource = GUNWARD_SOURCE_DIR;

// The drivers set in the environment let the game run without a display or a sound device. The
// frame count ends the run, so it must be large enough for the script to reach the event a test
// waits for.
test::ProcessRun RunGame(const fs::path& data, const fs::path& saves, const std::string& script, int frames) {
    return test::RunProcess(
        {GUNWARD_EXECUTABLE, "--headless", "--data-dir", data.string(), "--saved-games-dir", saves.string(),
         "--input", (kSource / "tests/scripts" / script).string(), "--frames", std::to_string(frames)},
        kSource, {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
}

bool Has(const test::ProcessRun& run, const std::string& line) {
    return run.output.find(line) != std::string::npos;
}

// Any error or exception line fails a run, but of the warnings just those about saved games do.
void ExpectClean(const test::ProcessRun& run) {
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Has(run, "[error]")) << run.output;
    EXPECT_FALSE(Has(run, "[exception]")) << run.output;
    EXPECT_FALSE(Has(run, "[warning] [Saved Games]")) << run.output;
}

TEST(CloudRun, AWinOnOneMachineIsLoadedOnTheOtherAndBothWinsComeBack) {
    test::TempFolder temp;
    const fs::path a = temp.path() / "A", b = temp.path() / "B", saves = temp.path() / "S";

    // Starts with an empty saves folder, so the one mission counted here is this run's own win.
    const test::ProcessRun first = RunGame(a, saves, "start_scene_mission_01_victory.json", 5600);
    ExpectClean(first);
    EXPECT_TRUE(Has(first, "[Saved Games] Game saved to cloud.")) << first.output;
    EXPECT_TRUE(Has(first, "[Saved Games] Saving to file. There are 1 missions complete."));

    const test::ProcessRun second = RunGame(b, saves, "start_scene_mission_02_victory.json", 9000);
    ExpectClean(second);
    EXPECT_TRUE(Has(second,
                    "[Saved Games] Game loaded from cloud. There are 1 missions complete in the merged "
                    "player profile."))
        << second.output;
    EXPECT_TRUE(Has(second, "SceneLoaded 'mission_02'"));
    EXPECT_TRUE(Has(second, "SetVictoryGameState"));
    EXPECT_TRUE(Has(second, "[Saved Games] Saving to file. There are 2 missions complete."));
    // The search for the commit starts at the line that counts two missions. B may have saved to
    // the cloud earlier in the run, and such a line must not pass for the commit of its win.
    const std::size_t win =
        second.output.find("[Saved Games] Saving to file. There are 2 missions complete.");
    EXPECT_NE(second.output.find("[Saved Games] Game saved to cloud.", win), std::string::npos)
        << "B commits its win";

    // The same script as in the first run, cut off after 120 frames: the merge happens at the
    // start, so no second victory is needed.
    const test::ProcessRun third = RunGame(a, saves, "start_scene_mission_01_victory.json", 120);
    ExpectClean(third);
    EXPECT_TRUE(Has(third,
                    "[Saved Games] Game loaded from cloud. There are 2 missions complete in the merged "
                    "player profile."))
        << third.output;
    // Reads A's local save with a separate reader, to show that the merged profile reached the
    // file and not just the log. A never won mission_02 itself, so that record can only have come
    // through the shared folder.
    const test::SaveFilePeerRead read = test::ReadWithSaveFilePeer(a / "savedGame.pp");
    EXPECT_EQ(read.run.status, 0) << read.run.output;
    EXPECT_EQ(read.missions, "missions 2") << read.run.output;
    EXPECT_NE(read.run.output.find("record mission_01 mission_01"), std::string::npos) << read.run.output;
    EXPECT_NE(read.run.output.find("record mission_02 mission_02"), std::string::npos) << read.run.output;

    // Each data folder wrote only its own pair.
    const auto files = test::TempFolder::List(saves);
    // Two data folders with a pair each make four. A third pair would mean that A took a new
    // identity when it was started again.
    ASSERT_EQ(files.size(), 4u);
    for (const std::string& f : files) EXPECT_TRUE(f.starts_with("Autosave.")) << f;

    const std::string analytics = test::TempFolder::Read(a / "analytics.jsonl");
    // The event is looked up in A's folder, where the first run won the mission.
    EXPECT_NE(analytics.find(R"("event":"LevelComplete","name":"Training Grounds")"), std::string::npos)
        << analytics;
    EXPECT_NE(analytics.find(R"("score":)"), std::string::npos);
    EXPECT_NE(analytics.find(R"("starCount":)"), std::string::npos);
}

}  // namespace
