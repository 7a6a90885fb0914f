// The cloud saved game in a shared saves folder: the profile merge, the pairs each data folder
// writes and how the newest version is found, the load's branches as the log shows them, and
// the cloud dialog's sign-in codes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Button.h"
#include "game/shell/SavedGamesFolder.h"
#include "game/shell/services/CloudSavedGamesDialogController.h"
#include "tests/game/shell/ProfileFixtures.h"
#include "tests/game/shell/SocialRig.h"
#include "tests/game/ui/ShippedGameRun.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::LogLevel;
using test::MakeProfile;

namespace {

namespace fs = std::filesystem;

// A plain value copy of one mission record. The defaulted equality lets whole lists be compared in
// one EXPECT_EQ.
struct Record {
    std::string id;
    int score;
    int stars;
    bool operator==(const Record&) const = default;
};

// Flattens a profile into values sorted by id, so a comparison does not depend on the order in
// which a merge added the records.
std::vector<Record> Records(const PlayerProfile& p) {
    std::vector<Record> out;
    for (const auto& [key, r] : p.missions) out.push_back({key, r->highscore, r->highestStarCount});
    std::sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    return out;
}

// ---------------------------------------------------------------- the merge

TEST(SavedGamesMerge, KeepsTheUnionWithTheLargerFieldsInTheProfileWithMoreRecords) {
    struct Case {
        const char* what;
        std::vector<test::ProfileRecord> a, b;  // a: the cloud's, b: the local one
        float playA, playB;
        // Tells which of the two input objects must come back as the result.
        bool targetIsA;
        std::vector<Record> merged;
        float play;
    };
    // In the first case the cloud side has 3 records against 2, so it is the target. Record a
    // takes the larger of each field separately: score max(10, 20) = 20 from one side and stars
    // max(1, 0) = 1 from the other. Record c exists on one side and is kept as it is, and the play
    // time is max(100, 50) = 100.
    const Case cases[] = {
        {"{a,b,c} / {a,b}",
         {{"a", 10, 1}, {"b", 5, 3}, {"c", 7, 2}},
         {{"a", 20, 0}, {"b", 1, 1}},
         100,
         50,
         true,
         {{"a", 20, 1}, {"b", 5, 3}, {"c", 7, 2}},
         100},
        {"equal counts: the local one, with the cloud's own record",
         {{"a", 10, 1}, {"c", 3, 3}},
         {{"a", 5, 2}, {"d", 4, 1}},
         10,
         80,
         false,
         {{"a", 10, 2}, {"c", 3, 3}, {"d", 4, 1}},
         80},
        {"the longer play time of the smaller side",
         {{"a", 1, 1}},
         {{"a", 1, 1}, {"b", 1, 1}},
         500,
         20,
         false,
         {{"a", 1, 1}, {"b", 1, 1}},
         500},
        {"an empty side", {}, {{"a", 3, 2}}, 0, 7, false, {{"a", 3, 2}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = MakeProfile(c.a, c.playA), b = MakeProfile(c.b, c.playB);
        auto merged = SocialManager::MergeSavedGames(a, b);
        // This compares pointers, not contents: the merge works in place on one of its arguments
        // and returns that same object, so the caller's profile changes with it.
        EXPECT_EQ(merged, c.targetIsA ? a : b);
        EXPECT_EQ(Records(*merged), c.merged);
        EXPECT_EQ(merged->totalPlayTime, c.play);
        // The merged profile must also have its star total recounted. In the first case that is 1
        // + 3 + 2 = 6, while the target came in with the same sum by other means than a copy from
        // this list.
        int stars = 0;
        for (const Record& r : c.merged) stars += r.stars;
        EXPECT_EQ(merged->totalStarCount, stars);
    }
    // With one side null the other comes back as the same object, and with both null the result is
    // null, so a caller has to be ready for that.
    auto only = MakeProfile({{"a", 1, 1}}, 1);
    EXPECT_EQ(SocialManager::MergeSavedGames(nullptr, only), only);
    EXPECT_EQ(SocialManager::MergeSavedGames(only, nullptr), only);
    EXPECT_EQ(SocialManager::MergeSavedGames(nullptr, nullptr), nullptr);
}

// ---------------------------------------------------------------- two writers, one folder

class SavesFolder : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the folder path is derived from the
    // temporary folder and both writers from the path, so this order has to stay.
    test::TempFolder temp;
    test::LogCapture log;
    fs::path folder = temp.path() / "saves";
    // Two writers with different ids on one folder play two machines whose saves are synchronised.
    // They are constructed before the directory exists; the constructor's body creates it.
    SavedGamesFolder a{folder, "aaaa"}, b{folder, "bbbb"};

    SavesFolder() { fs::create_directories(folder); }

    static engine::Bytes Bytes(const std::string& text) { return engine::Bytes(text.begin(), text.end()); }
    // Writes one version for the given writer. A failed write is reported here with its error text
    // and gives a null pointer.
    SavedGameMetadataPtr Write(SavedGamesFolder& who, const std::string& data) {
        auto written = who.Write("Autosave", {1.0f, "test"}, Bytes(data));
        EXPECT_TRUE(written) << written.error();
        return written ? written.value() : nullptr;
    }
    // The newest versions as "owner:revision".
    std::vector<std::string> Newest(const SavedGamesFolder& who) {
        // Scans the folder anew on each call, so the answer reflects the files as they are now,
        // seen by the given writer. More than one entry means a conflict.
        std::vector<std::string> out;
        for (const auto& v : SavedGamesFolder::Newest(who.Scan("Autosave")))
            out.push_back(v->owner + ":" + std::to_string(v->revision));
        return out;
    }
};

// Which version is newest follows from what it holds, not from the size of its revision. B's first
// version replaces A's first although both are revision 1, because it records that it holds
// aaaa:1. A's next write then holds bbbb:1 and takes over as aaaa:2.
TEST_F(SavesFolder, WritersInTurnEachSupersedeTheOtherAndEachWritesOnlyItsOwnPair) {
    Write(a, "A1");
    EXPECT_EQ(Newest(b), std::vector<std::string>{"aaaa:1"});
    auto seen = SavedGamesFolder::Newest(b.Scan("Autosave")).front();
    ASSERT_TRUE(b.Read(*seen));
    // Taking a version in makes this writer's next write list it as held. Without this step the
    // write below would conflict with A1 instead of superseding it.
    b.TakeIn(*seen);
    auto b1 = Write(b, "B1 with A1");
    EXPECT_EQ(b1->held.at("aaaa"), 1);
    EXPECT_EQ(Newest(a), std::vector<std::string>{"bbbb:1"});
    a.TakeIn(*b1);
    Write(a, "A2 with B1");
    EXPECT_EQ(Newest(b), std::vector<std::string>{"aaaa:2"});
    // Three writes leave two files for each owner: a new revision replaces the owner's earlier
    // pair, and no temporary files stay behind.
    EXPECT_EQ(test::TempFolder::List(folder),
              (std::vector<std::string>{"Autosave.aaaa.json", "Autosave.aaaa.pp", "Autosave.bbbb.json",
                                        "Autosave.bbbb.pp"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A version is superseded only by one that holds it. Two writers that never saw each other
// therefore both stay newest until a resolution lists both.
TEST_F(SavesFolder, WritersOfflineConflictAndAResolutionHoldingBothSupersedesNone) {
    Write(a, "A1");
    Write(b, "B1 without A");  // b never read a's version
    EXPECT_EQ(Newest(a), (std::vector<std::string>{"aaaa:1", "bbbb:1"}));
    // Settled into a's pair, holding both sides: nothing of b is superseded unseen.
    auto versions = a.Scan("Autosave");
    // The versions being settled are passed to the write itself, so they end up in its held list
    // without a call to TakeIn. The result is aaaa:2 holding bbbb:1, which leaves a single newest
    // version.
    auto resolved = a.Write("Autosave", {2.0f, "merged"}, Bytes("A2 = A1 + B1"), versions);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved.value()->held.at("bbbb"), 1);
    EXPECT_EQ(Newest(b), std::vector<std::string>{"aaaa:2"});
    // b writes again without reading: a conflict again, not a silent loss.
    Write(b, "B2 without A2");
    // The resolution holds bbbb up to revision 1, so it does not cover revision 2, and b's new
    // version holds nothing of aaaa. Neither supersedes the other.
    EXPECT_EQ(Newest(a), (std::vector<std::string>{"aaaa:2", "bbbb:2"}));
}

// A damaged pair must not hide the good one or stop the scan. In each case b's pair is broken in
// one way, and a's version has to remain the single newest with exactly one warning logged.
TEST_F(SavesFolder, HalfSynchronisedLinkedPipedAndOversizedPairsAreSkippedWithAWarning) {
    Write(a, "A1");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* warning;
    };
    // These are the two files of b's pair. The cases below damage one of them and leave the other
    // as the writer made it.
    const fs::path data = b.DataPath("Autosave", "bbbb"), meta = b.MetadataPath("Autosave", "bbbb");
    const Case cases[] = {
        {"data newer than its metadata", [&] { test::TempFolder::Write(data, "B2 arrived first"); },
         "half synchronised"},
        {"data missing", [&] { fs::remove(data); }, "half synchronised"},
        {"a link",
         [&] {
             fs::remove(data);
             // The link leads to a's real data file, so following it would succeed; the pair has
             // to be refused for being a link.
             fs::create_symlink(a.DataPath("Autosave", "aaaa"), data);
         },
         "is a link"},
        {"a pipe",
         [&] {
             fs::remove(data);
             // Opening a pipe for reading blocks while it has no writer, so the file's type has to
             // be checked before a blocking open, or this case would hang. The ASSERT leaves just
             // the lambda, not the test.
             ASSERT_EQ(::mkfifo(data.c_str(), 0600), 0);
         },
         "not a regular file"},
        {"over 1 MiB", [&] { test::TempFolder::Write(data, std::string((1u << 20) + 1, 'x')); },
         "over 1 MiB"},
        {"metadata not JSON", [&] { test::TempFolder::Write(meta, "{revision"); }, "not a JSON object"},
        {"a negative revision",
         [&] {
             // The length of 2 matches the two bytes of "B1", so the length is not what gets the
             // pair refused. The expected warning names the revision.
             test::TempFolder::Write(meta,
                                     R"({"revision": -5, "dataLength": 2, "crc32": 1, "playedTime": 1})");
         },
         "\"revision\""},
        {"a revision past the range",
         [&] {
             // 1e12 is valid JSON and a double holds it exactly, so the refusal has to come from a
             // range check on the revision and not from the parser.
             test::TempFolder::Write(meta,
                                     R"({"revision": 1e12, "dataLength": 2, "crc32": 1, "playedTime": 1})");
         },
         "\"revision\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a link, a pipe or broken metadata under these names. Both
        // go first, so that the write below makes a complete pair for the next case to damage.
        fs::remove(data);
        fs::remove(meta);
        Write(b, "B1");
        c.make();
        // Cleared after the damage and before the scan, so the count of 1 below covers the
        // warnings of this scan alone.
        log.Clear();
        EXPECT_EQ(Newest(a), std::vector<std::string>{"aaaa:1"});
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.records().back().message;
        // The prefix ends after the owner's id because the warning may name either the .json or
        // the .pp file of the pair.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Saved Games] Skipped \"Autosave.bbbb."));
    }
}

// ---------------------------------------------------------------- the load, through the manager

// A manager signed in with a saves folder (or none), another data folder's version in it, and
// a save file of its own.
class CloudRig {
public:
    // The preferences have to be in place before the sign-in, which is why they are set here and
    // not in Start. Without a folder setting the directory is still created, so a test can check
    // that nothing was written to it.
    explicit CloudRig(bool withFolder = true) {
        if (withFolder) engine::PlayerPrefs::SetString(GameServices::kSavedGamesFolderKey, saves.string());
        engine::PlayerPrefs::SetString(GameServices::kSavedGamesIdKey, "aaaa");
        fs::create_directories(saves);
    }
    // Plays the other machine by writing a pair as "bbbb" straight into the folder, past the
    // manager. It holds nothing of "aaaa" unless the test calls TakeIn on that writer first.
    void Theirs(const std::shared_ptr<PlayerProfile>& profile) {
        ASSERT_TRUE(other.Write("Autosave", {1.0f, "theirs"}, PlayerProfile::ToByteArray(*profile)));
    }
    void Local(const std::shared_ptr<PlayerProfile>& profile) { PlayerProfile::SaveToFile(profile); }
    /// Signs in; the start-up's load from the cloud runs to its end.
    void Start() {
        // Setting up the local file logs lines of its own. Clearing here makes the lines a test
        // compares begin with the sign-in.
        rig.cw.log().Clear();
        rig.SignIn();
        // The wait is limited to 20 frames, so a load that never finishes fails the test instead
        // of hanging it.
        for (int i = 0; i < 20 && !SocialManager::StartupCloudLoadFinished(); ++i) rig.cw.tw().Frame();
        ASSERT_TRUE(SocialManager::StartupCloudLoadFinished());
        rig.cw.tw().Frames(3);  // the commit after the load
    }
    // Gives the saved game lines in the order they were logged. The line about the folder itself
    // is left out, so the expected lists hold just the steps of loading and committing.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const std::string& line : rig.Lines("[Saved Games]"))
            if (!line.starts_with("[Saved Games] Saves folder")) out.push_back(line);
        return out;
    }
    // Reads the manager's own pair back through a fresh folder object, so the answer comes from
    // the disk and not from the manager's state. It is null while no usable own pair exists, which
    // is how tests see that nothing was committed.
    std::shared_ptr<PlayerProfile> Own() {
        SavedGamesFolder own(saves, "aaaa");
        for (const auto& v : own.Scan("Autosave"))
            if (v->owner == "aaaa") return PlayerProfile::FromByteArray(own.Read(*v).value());
        return nullptr;
    }

    // The order of these three matters: the saves path is derived from the rig's data folder, and
    // the other writer from that path.
    test::SocialRig rig;
    fs::path saves = rig.data().parent_path() / "saves";
    SavedGamesFolder other{saves, "bbbb"};
};

// The cloud has 3 records and the file 2, so the merge goes into the cloud's profile, with the
// numbers of the first merge case above. The result must reach the local file before it is
// committed to the cloud.
TEST(CloudLoad, AnotherMachinesVersionIsMergedIntoTheFileAndCommittedInTheLogsOrder) {
    CloudRig c;
    c.Theirs(MakeProfile({{"a", 10, 1}, {"b", 5, 3}, {"c", 7, 2}}, 100));
    c.Local(MakeProfile({{"a", 20, 0}, {"b", 1, 1}}, 50));
    c.Start();
    // The whole list is compared, so an added, missing or moved line fails. The line "of bbbb,
    // revision 1" names the version the save opened, not the one it writes; the write goes into
    // the pair of aaaa.
    EXPECT_EQ(c.Lines(),
              (std::vector<std::string>{
                  "[Saved Games] Loading game from cloud.",
                  "[Saved Games] Loading from file.",
                  "[Saved Games] Loaded from file. There are 2 missions complete.",
                  "[Saved Games] Decoding cloud saved game data.",
                  "[Saved Games] Merging decoded cloud saved game data with file saved game. There are 3 "
                  "missions complete in the cloud player profile and 2 missions complete in the local "
                  "player profile.",
                  "[Saved Games] Game loaded from cloud. There are 3 missions complete in the merged player "
                  "profile.",
                  "[Saved Games] Saving to file after game loaded from cloud.",
                  "[Saved Games] Saving to file. There are 3 missions complete.",
                  "[Saved Games] Saved to file.",
                  "[Saved Games] Saved to file after game loaded from cloud.",
                  "[Saved Games] Saving game to cloud.",
                  "[Saved Games] Saving to \"Autosave\" of bbbb, revision 1.",
                  "[Saved Games] Game saved to cloud.",
              }));
    const std::vector<Record> merged{{"a", 20, 1}, {"b", 5, 3}, {"c", 7, 2}};
    // Loading the file logs lines of its own, so this has to come after the comparison of the log.
    EXPECT_EQ(Records(*PlayerProfile::LoadFromFile()), merged);
    auto own = c.Own();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Records(*own), merged);
    // Ours now holds theirs: the next start anywhere finds ours the newest, with no conflict.
    auto newest = SavedGamesFolder::Newest(c.other.Scan("Autosave"));
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0]->owner, "aaaa");
    EXPECT_EQ(c.rig.cw.log().Count(LogLevel::Warning), 0);
}

// With no version in the folder there is nothing to merge, so the local file is not written again.
// The start-up still commits the local profile, and the log calls the cloud save new.
TEST(CloudLoad, AnEmptyCloudReportsSuccessAndCommitsTheLocalProfile) {
    CloudRig c;
    c.Local(MakeProfile({{"a", 3, 2}}, 5));
    c.Start();
    EXPECT_EQ(c.Lines(), (std::vector<std::string>{
                             "[Saved Games] Loading game from cloud.",
                             "[Saved Games] Loading from file.",
                             "[Saved Games] Loaded from file. There are 1 missions complete.",
                             "[Saved Games] Cloud saved game data empty.",
                             "[Saved Games] Saving game to cloud.",
                             "[Saved Games] Saving to \"Autosave\" (new).",
                             "[Saved Games] Game saved to cloud.",
                         }));
    ASSERT_NE(c.Own(), nullptr);
    EXPECT_EQ(Records(*c.Own()), (std::vector<Record>{{"a", 3, 2}}));
}

// The four bytes are written as a proper pair, so the scan and the read succeed and the failure
// comes from decoding them. The commit that normally follows the load must then not happen.
TEST(CloudLoad, UndecodableBytesAreLoggedCallBackFalseAndCommitNothing) {
    CloudRig c;
    ASSERT_TRUE(c.other.Write("Autosave", {1.0f, "theirs"}, std::vector<std::uint8_t>{1, 2, 3, 4}));
    c.Local(MakeProfile({{"a", 3, 2}}, 5));
    c.rig.cw.log().ExpectError("");  // the decoder's exception
    c.Start();
    const auto lines = c.Lines();
    // The index below subtracts 2 from an unsigned size, which would wrap around for a shorter
    // list, so the test has to stop here.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "[Saved Games] Decoding cloud saved game data.");
    EXPECT_TRUE(lines.back().starts_with("[Saved Games] Could not decode cloud saved game data. Reason: "))
        << lines.back();
    EXPECT_EQ(c.Own(), nullptr) << "nothing is committed over a version that could not be read";
    // The result starts as true, so the false checked below can only come from the callback; the
    // other flag shows that the callback ran at all.
    bool called = false, result = true;
    c.rig.social->LoadFromCloud([&](bool ok) {
        called = true;
        result = ok;
    });
    c.rig.cw.tw().Frames(3);
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    EXPECT_EQ(Records(*PlayerProfile::LoadFromFile()), (std::vector<Record>{{"a", 3, 2}}));
}

// Start would run the load to its end, so this test spawns the manager itself and steps single
// frames, to change the data between the opening of the version and its read.
TEST(CloudLoad, AReadThatFailsCallsBackFalseAndCommitsNothingOverTheCloud) {
    CloudRig c;
    c.Theirs(MakeProfile({{"a", 10, 1}}, 100));
    c.Local(MakeProfile({{"b", 3, 2}}, 5));
    c.rig.cw.log().ExpectError("[Saved Games] ReadBinaryData status=InternalError");
    // The loop below stops at the first saved game line. One left over from writing the local file
    // would end it before the load had begun.
    c.rig.cw.log().Clear();
    c.rig.Spawn();
    for (int i = 0; i < 20 && c.Lines().empty(); ++i) c.rig.cw.tw().Frame();
    ASSERT_EQ(c.Lines(), std::vector<std::string>{"[Saved Games] Loading game from cloud."});
    c.rig.cw.tw().Frame();  // opened: their version is the newest
    // Their data changes under the read (a synchroniser replacing it half way).
    test::TempFolder::Write(c.other.DataPath("Autosave", "bbbb"), "half a new version");
    c.rig.cw.tw().Frames(5);
    EXPECT_TRUE(SocialManager::StartupCloudLoadFinished());
    EXPECT_EQ(c.Lines().back(), "[Saved Games] ReadBinaryData status=InternalError");
    EXPECT_EQ(c.Own(), nullptr) << "the cloud keeps what it has";
    EXPECT_EQ(Records(*PlayerProfile::LoadFromFile()), (std::vector<Record>{{"b", 3, 2}}));
}

// Each side writes without having taken in the other, so the start finds two newest versions.
// Record a keeps 9 and 3 over 1 and 1, record b comes from the other side, and the merge is saved
// to the file before the commit.
TEST(CloudLoad, TwoVersionsHoldingNeitherAreMergedIntoTheOwnPair) {
    CloudRig c;
    SavedGamesFolder own(c.saves, "aaaa");
    ASSERT_TRUE(
        own.Write("Autosave", {1.0f, "ours"}, PlayerProfile::ToByteArray(*MakeProfile({{"a", 9, 3}}, 40))));
    c.Theirs(MakeProfile({{"a", 1, 1}, {"b", 4, 2}}, 30));
    c.Start();
    const auto lines = c.Lines();
    // Only the first seven lines are compared, since they cover the merge. The min keeps the range
    // valid when fewer were logged, so the comparison fails cleanly.
    const std::vector<std::string> head(lines.begin(),
                                        lines.begin() + std::min<std::size_t>(lines.size(), 7));
    EXPECT_EQ(head, (std::vector<std::string>{
                        "[Saved Games] Loading game from cloud.",
                        "[Saved Games] Merging saved games.",
                        "[Saved Games] Saved games merged.",
                        "[Saved Games] Saving to file after saved games merged.",
                        "[Saved Games] Saving to file. There are 2 missions complete.",
                        "[Saved Games] Saved to file.",
                        "[Saved Games] Saved to file after saved games merged.",
                    }));
    EXPECT_EQ(lines.back(), "[Saved Games] Game saved to cloud.");
    const std::vector<Record> merged{{"a", 9, 3}, {"b", 4, 2}};
    EXPECT_EQ(Records(*PlayerProfile::LoadFromFile()), merged);
    EXPECT_EQ(Records(*c.Own()), merged);
    auto newest = SavedGamesFolder::Newest(c.other.Scan("Autosave"));
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0]->owner, "aaaa");
    // Recording their revision 1 as held is what ends the conflict: the other writer's scan above
    // finds a single newest version.
    EXPECT_EQ(newest[0]->held.at("bbbb"), 1);
}

TEST(CloudLoad, SignedOutItWarnsAndWithoutAFolderNothingIsLoggedAboveInfo) {
    {
        // The block destroys this rig before the second one is built, because both work on the
        // same static state of the manager and the same preferences.
        CloudRig c;
        SocialManager& social = c.rig.Spawn();  // not started: not signed in
        bool result = true;
        // The refusal calls back before LoadFromCloud returns, so no frame is needed before the
        // check.
        social.LoadFromCloud([&](bool ok) { result = ok; });
        EXPECT_FALSE(result);
        EXPECT_TRUE(c.rig.cw.log().Contains(LogLevel::Warning,
                                            "[Saved Games] LoadFromCloud failed. Player not authenticated."));
    }
    CloudRig c(false);
    c.Local(MakeProfile({{"a", 3, 2}}, 5));
    c.Start();
    // Both flags start as true, so a callback that never came would fail the checks below. Having
    // no folder is an ordinary state: both calls report false without a warning or an error.
    bool loaded = true, saved = true;
    c.rig.social->LoadFromCloud([&](bool ok) { loaded = ok; });
    SocialManager::SaveToCloud(PlayerProfile::LoadFromFile(), [&](bool ok) { saved = ok; });
    c.rig.cw.tw().Frames(3);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(saved);
    EXPECT_EQ(c.rig.cw.log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(c.rig.cw.log().Count(LogLevel::Error), 0);
    EXPECT_TRUE(fs::is_empty(c.saves));
}

// A win committed while another machine's version holds nothing of ours: the conflict met by
// the open merges that version, ours and the game's own profile; the game plays on with the
// result, the save file holds it, and the commit after the open writes it.
TEST(CloudConflict, TheHandlerMergesTheGamesProfileAndTheCommitWritesIt) {
    // The run takes the path in its settings, so the folder has to be chosen before the run
    // exists. The process id keeps test processes running at the same time apart, and a leftover
    // folder is removed first.
    const fs::path saves =
        fs::temp_directory_path() / ("gunward-conflict-saves-" + std::to_string(::getpid()));
    fs::remove_all(saves);
    {
        // The run lives in an inner block, so the game is gone before the last line of the test
        // deletes the folder it saves to.
        test::ShippedGameRun run({}, R"({"string": {"saved_games_folder": ")" + saves.string() +
                                         R"(", "saved_games_id": "aaaa"}})");
        GameController* game = GameController::instance.get();
        ASSERT_TRUE(game && game->playerProfile);
        run.cw.tw().Frames(5);  // the start-up's commit of the empty profile
        SavedGamesFolder other(saves, "bbbb");
        // Written after the start-up's commit and without taking it in, so neither version holds
        // the other and the next save meets a conflict.
        ASSERT_TRUE(other.Write("Autosave", {30.0f, "theirs"},
                                PlayerProfile::ToByteArray(*MakeProfile({{"mission_02", 900, 3}}, 30))));
        auto local = MakeProfile({{"mission_01", 500, 2}}, 60);
        // The game and the save below are given the same profile object, as they would be after a
        // win. The handler may then put the merged profile in its place.
        game->playerProfile = local;
        run.cw.log().Clear();
        bool saved = false;
        SocialManager::SaveToCloud(local, [&](bool ok) { saved = ok; });
        run.cw.tw().Frames(5);
        EXPECT_TRUE(saved);
        EXPECT_TRUE(run.cw.log().Contains(LogLevel::Info, "[Saved Games] Saved games merged."));
        const std::vector<Record> merged{{"mission_01", 500, 2}, {"mission_02", 900, 3}};
        ASSERT_TRUE(game->playerProfile);
        EXPECT_EQ(Records(*game->playerProfile), merged) << "the game plays on with the merge";
        // The total has to be that of both records, 2 + 3 = 5, not the 2 the local profile had
        // before the merge.
        EXPECT_EQ(game->playerProfile->totalStarCount, 5);
        EXPECT_EQ(Records(*PlayerProfile::LoadFromFile()), merged);
        SavedGamesFolder own(saves, "aaaa");
        auto newest = SavedGamesFolder::Newest(own.Scan("Autosave"));
        ASSERT_EQ(newest.size(), 1u);
        EXPECT_EQ(newest[0]->owner, "aaaa");
        EXPECT_EQ(Records(*PlayerProfile::FromByteArray(own.Read(*newest[0]).value())), merged)
            << "the commit after the open wrote the merge, not the unmerged win";
    }
    fs::remove_all(saves);
}

// ---------------------------------------------------------------- the dialog

TEST(CloudDialog, ASignInOutstandingGivesCode1AndAFailedOneCode2ThenOKOnlyCloses) {
    // Code 1 is shown when a sign-in is already running as the dialog opens, and code 2 when the
    // sign-in the dialog starts itself fails.
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    SocialManager* social = engine::GameObject::Create("Social")->AddComponent<SocialManager>();
    social->Initialize();
    auto t = engine::Assets::LoadTemplate("CloudSavedGamesDialog");
    ASSERT_TRUE(t);
    auto* dialog = engine::Instantiate(t.value())->GetComponent<CloudSavedGamesDialogController>();
    ASSERT_NE(dialog, nullptr);

    // No frame runs between this call and the dialog's opening, so the sign-in is certain to be
    // still outstanding then.
    social->Authenticate(true, false, nullptr);  // outstanding
    dialog->ShowDialog(CloudSavedGamesDialogDesignation::CloudSaving);
    EXPECT_EQ(dialog->labelTitle()->text, "CLOUD SAVING");
    EXPECT_EQ(dialog->labelStatus()->text,
              "<color=yellow>Authentication failed (Error Code: 1). Please try again later.</color>");
    EXPECT_TRUE(dialog->okButton()->interactable);
    cw.tw().Frames(3);  // the sign-in completes

    // Signed out again, with services that refuse: the dialog signs in and fails.
    cw.log().ExpectError("[SocialManager] Initial authentication failed.");
    // The second half needs a manager that has never signed in, so the static state is reset and
    // the old object destroyed before a new one is created. The same dialog object is used again.
    SocialManager::ResetStaticState();
    engine::Destroy(&social->gameObject());
    cw.tw().Frame();
    social = engine::GameObject::Create("Social")->AddComponent<SocialManager>();
    social->Initialize();
    // Set before the dialog opens, because the dialog starts the sign-in at once.
    social->services().SetSignInAvailable(false);
    dialog->ShowDialog(CloudSavedGamesDialogDesignation::CloudLoading);
    EXPECT_EQ(dialog->labelTitle()->text, "CLOUD LOADING");
    EXPECT_EQ(dialog->labelStatus()->text, "<color=white>Authenticating...</color>");
    // The button stays locked while the sign-in runs and can be pressed again once the failure is
    // shown.
    EXPECT_FALSE(dialog->okButton()->interactable);
    cw.tw().Frames(20);  // the sign-in fails; the fade in ends
    EXPECT_EQ(dialog->labelStatus()->text,
              "<color=yellow>Authentication failed (Error Code: 2). Please try again later.</color>");
    EXPECT_FALSE(dialog->designationSuccess());
    ASSERT_TRUE(dialog->okButton()->Press());
    cw.tw().Frames(30);  // the fade out
    // Closing deactivates the dialog and does not destroy it, so it is still valid to ask here.
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(GameController::instance.get(), nullptr);  // no map to reload; nothing else ran
}

}  // namespace
