// The save file against an independent implementation of its format: SaveFilePeer.cs, run
// with Mono's BinaryFormatter, writes profiles that our reader must read and reads the files
// our writer makes, field by field.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/PlayerProfile.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/shell/ProfileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Process.h"

using engine::LogLevel;
using game::PlayerProfile;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

test::ProcessRun RunPeer(const std::string& command, const fs::path& path) {
    return test::RunProcess({GUNWARD_MONO, GUNWARD_SAVE_FILE_PEER, command, path.string()});
}

/// What the peer prints for a profile: one line per record, then the play time's bits and
/// the star total it recounted after the whole graph was read.
std::string PeerText(const PlayerProfile& profile) {
    std::string text = "missions " + std::to_string(profile.missions.Count()) + "\n";
    for (const auto& [key, record] : profile.missions)
        text += "record " + key + " " + record->uniqueId + " " + std::to_string(record->highscore) + " " +
                std::to_string(record->highestStarCount) + (key == record->uniqueId ? " shared" : " apart") +
                "\n";
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(profile.totalPlayTime));
    text += std::string("totalPlayTime ") + bits + "\n";
    text += "totalStarCount " + std::to_string(profile.totalStarCount) + "\n";
    return text;
}

Bytes ReadBytes(const fs::path& file) {
    const std::string text = test::TempFolder::Read(file);
    return Bytes(text.begin(), text.end());
}

class SaveFileInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(peerFiles);
        const test::ProcessRun run = RunPeer("write", peerFiles);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    void TearDown() override { PlayerProfile::libraryIdentity = PlayerProfile::DefaultLibraryIdentity; }

    test::LogCapture log;
    test::TempFolder tmp;
    const fs::path peerFiles = tmp.path() / "peer";
};

TEST_F(SaveFileInteropTest, ProfilesThePeerWroteReadFieldByField) {
    for (const std::string& name : test::PeerProfileNames()) {
        const auto profile = PlayerProfile::FromByteArray(ReadBytes(peerFiles / name));
        test::ExpectSameProfile(*profile, *test::PeerProfile(name), name);
    }
    // The whole load path, from the data folder.
    fs::create_directories(tmp.data());
    fs::copy_file(peerFiles / "several.pp", tmp.data() / "savedGame.pp");
    const auto loaded = PlayerProfile::LoadFromFile();
    test::ExpectSameProfile(*loaded, *test::PeerProfile("several.pp"), "loaded");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[Saved Games] Loaded from file. There are 4 missions complete."));
}

TEST_F(SaveFileInteropTest, ThePeerReadsTheFilesOurWriterMakes) {
    for (const std::string& name : test::PeerProfileNames()) {
        const auto profile = test::PeerProfile(name);
        // Through the save path: written atomically to the data folder.
        PlayerProfile::Save(profile, false);
        const test::ProcessRun run = RunPeer("read", tmp.data() / "savedGame.pp");
        EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
        EXPECT_EQ(run.output, PeerText(*profile)) << name;
    }
}

// With the peer's library identity our writer makes the very bytes the peer's serializer
// made: records, ids, order, metadata reuse, shared strings, counters, comparer.
TEST_F(SaveFileInteropTest, OurWriterMakesThePeersBytesExactly) {
    PlayerProfile::libraryIdentity = "SaveFilePeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    for (const std::string& name : test::PeerProfileNames())
        EXPECT_EQ(PlayerProfile::ToByteArray(*test::PeerProfile(name)), ReadBytes(peerFiles / name)) << name;
}

TEST_F(SaveFileInteropTest, AFileWhoseRootIsAnotherClassLoadsAsAnEmptyProfile) {
    fs::create_directories(tmp.data());
    fs::copy_file(peerFiles / "wrong-root.pp", tmp.data() / "savedGame.pp");
    log.ExpectError("Unable to cast object of type 'CampaignMapMissionModel' to type 'PlayerProfile'.");
    const auto profile = PlayerProfile::LoadFromFile();
    EXPECT_EQ(profile->missions.Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[Saved Games] Could not load from file. Reason: Unable to cast object of type "
                             "'CampaignMapMissionModel' to type 'PlayerProfile'."));
    EXPECT_EQ(test::TempFolder::List(tmp.data()), std::vector<std::string>{"savedGame.pp.corrupt-1"});
    EXPECT_EQ(ReadBytes(tmp.data() / "savedGame.pp.corrupt-1"), ReadBytes(peerFiles / "wrong-root.pp"));
}

}  // namespace
