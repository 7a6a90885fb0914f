// Orun's boss missions played headless by their scripts, which buy towers and hand the player's
// tower to its AI: bosses refuse every hit, so each boss wave's "WaveCleared" shows that the
// towers brought it down through its modules. The save file is read back with the peer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/shell/SaveFilePeerRead.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

struct BossMission {
    const char* scene;
    int waves;
};

TEST(BossMissionRun, EachOrunMissionIsWonByTowersThroughTheBossesModules) {
    for (const BossMission m : {BossMission{"mission_03", 2}, BossMission{"mission_04", 1}}) {
        SCOPED_TRACE(m.scene);
        test::TempFolder folder;
        const fs::path source = GUNWARD_SOURCE_DIR;
        const std::string script =
            (source / "tests/scripts" / (std::string(m.scene) + "_victory.json")).string();
        const test::GameRun run =
            test::RunGame(source, {"--headless", "--scene", m.scene, "--frames", "9000", "--data-dir",
                                   folder.data().string(), "--input", script});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        for (const char* line : {"[info] SpawnWave\n", "[info] StartWave\n", "[info] WaveCleared\n"})
            EXPECT_EQ(Count(run.output, line), m.waves) << line << run.output;
        for (const char* line :
             {"[info] SetVictoryGameState\n", "[Saved Games] Saving to file. There are 1 missions complete."})
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

        const test::SaveFilePeerRead peer = test::ReadWithSaveFilePeer(folder.data() / "savedGame.pp");
        ASSERT_EQ(peer.run.status, 0) << peer.run.output;
        EXPECT_EQ(peer.missions, "missions 1");
        EXPECT_EQ(peer.firstRecord.rfind(std::string("record ") + m.scene + " " + m.scene + " ", 0), 0u)
            << peer.firstRecord;
    }
}

}  // namespace
