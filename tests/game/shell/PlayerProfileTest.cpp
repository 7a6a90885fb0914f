/*
 * Tests how a player profile takes in won missions, turns into a byte stream and back, and reaches
 * or leaves its save file. The tests work on real files in a temporary data folder, then compare
 * the profile, the log lines and the folder's contents. Round trips go through ToByteArray and
 * FromByteArray, while layouts the game itself does not write are built record by record with the
 * stream writer. Damage is made by cutting, patching or flipping bytes of a good file, and a
 * shared helper loads the result and checks what was logged and moved. Errors that a test provokes
 * on purpose are announced to the log beforehand.
 */
#include "game/shell/PlayerProfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Nrbf.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/foundation/Errors.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/shell/ProfileFixtures.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::LogLevel;
namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The fixture gives each test its own data folder and world, so no save file or log line carries
// over. Members are destroyed in reverse order, so the world goes before the folder it uses.
class PlayerProfileTest : public ::testing::Test {
protected:
    fs::path SaveFile() const { return tmp.data() / "savedGame.pp"; }
    // The number 1 is the name expected when no damaged file has been kept yet. A check that loads
    // several damaged files must remove this one between loads, or the next would need another
    // number.
    fs::path AsideFile() const { return tmp.data() / "savedGame.pp.corrupt-1"; }

    /// A build list of `count` scenes ("Loading", "start_scene", then missions).
    void BuildList(int count) {
        std::string list = R"({"scenes": [)";
        for (int i = 0; i < count; ++i) {
            // The mission names lag the list index by one: with a count of 7, index 2 is
            // "mission_01" and index 6 is "mission_05".
            const std::string name = i == 0   ? "Loading"
                                     : i == 1 ? "start_scene"
                                              : "mission_0" + std::to_string(i - 1);
            // The separator goes in front of each name except the first, so the list has no
            // trailing comma and stays valid JSON.
            list += (i ? ", \"" : "\"") + name + "\"";
            test::TempFolder::Write(tmp.assets() / "scenes" / (name + ".scene.json"), R"({"objects": []})");
        }
        test::TempFolder::Write(tmp.assets() / "scenes/build.json", list + "]}");
    }

    MissionDefinition& Mission(const std::string& uniqueId, int number) {
        // Each call creates a new object and component, even for an id used before. Looking up a
        // record with a second definition of the same id therefore shows that the id is what
        // matters, not the component.
        auto* definition = engine::GameObject::Create(uniqueId)->AddComponent<MissionDefinition>();
        definition->uniqueId = uniqueId;
        definition->number = number;
        return *definition;
    }

    static void WriteBytes(const fs::path& file, const Bytes& bytes) {
        // Building the string from a range keeps zero bytes, which a binary save file is full of;
        // a C string would end at the first one.
        test::TempFolder::Write(file, std::string(bytes.begin(), bytes.end()));
    }

    static Bytes ReadBytes(const fs::path& file) {
        const std::string text = test::TempFolder::Read(file);
        return Bytes(text.begin(), text.end());
    }

    test::TempFolder tmp;  // before the world: the content folder must be in place first
    test::TestWorld tw;
};

// ---------------------------------------------------------------- winning missions

TEST_F(PlayerProfileTest, MissionCompletedKeepsTheBestResultsAndWritesTheFileOnEveryWin) {
    BuildList(7);  // Loading, start_scene and five missions: numbers 5 and up are the last level
    auto profile = std::make_shared<PlayerProfile>();
    struct Step {
        const char* mission;
        int number, score, stars;
        float playTime;
        bool firstCompletion, firstLevel, lastLevel;
        int highscore, highestStarCount, totalStarCount;
        float totalPlayTime;
    };
    // The steps build on one another, so their order matters. Play time adds up whatever the
    // score: 60 + 30.5 + 9.5 = 100. The star total grows only by an improvement: raising
    // mission_01 from 2 to 3 stars moves it from 2 to 3, and the 1 star of mission_02 then makes
    // 4. The last row shows that a number below zero still counts as a first level and that a win
    // with no score or stars still makes a record.
    const Step steps[] = {
        {"mission_01", 0, 1000, 2, 60.0f, true, true, false, 1000, 2, 2, 60.0f},
        {"mission_01", 0, 500, 1, 30.5f, false, true, false, 1000, 2, 2, 90.5f},  // worse: kept, time added
        {"mission_01", 0, 1500, 3, 9.5f, false, true, false, 1500, 3, 3, 100.0f},
        {"mission_02", 1, 200, 1, 0.0f, true, false, false, 200, 1, 4, 100.0f},
        {"mission_05", 4, 10, 0, 1.0f, true, false, false, 10, 0, 4, 101.0f},
        {"mission_06", 5, 20, 1, 1.0f, true, false, true, 20, 1, 5, 102.0f},
        {"mission_07", 6, 30, 3, 1.0f, true, false, true, 30, 3, 8, 103.0f},
        {"mission_00", -1, 0, 0, 0.0f, true, true, false, 0, 0, 8, 103.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.mission) + " score " + std::to_string(s.score));
        // Cleared so that the save lines found below must come from this win and not from an
        // earlier step.
        tw.log().Clear();
        const MissionCompletedResult result =
            profile->MissionCompleted(Mission(s.mission, s.number), s.score, s.stars, s.playTime);
        EXPECT_EQ(result.firstCompletion, s.firstCompletion);
        EXPECT_EQ(result.firstLevel, s.firstLevel);
        EXPECT_EQ(result.lastLevel, s.lastLevel);
        const auto record = profile->GetMissionStatus(Mission(s.mission, s.number));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->uniqueId, s.mission);
        EXPECT_EQ(record->highscore, s.highscore);
        EXPECT_EQ(record->highestStarCount, s.highestStarCount);
        EXPECT_EQ(profile->totalStarCount, s.totalStarCount);
        // Exact comparison works here because the times used, such as 90.5, have exact float
        // values and so do their sums.
        EXPECT_EQ(profile->totalPlayTime, s.totalPlayTime);

        // Every win writes the file (then asks for the cloud save) and the file holds it all.
        EXPECT_TRUE(tw.log().Contains(LogLevel::Info, "[Saved Games] Saving to file. There are " +
                                                          std::to_string(profile->missions.Count()) +
                                                          " missions complete."));
        EXPECT_TRUE(tw.log().Contains(LogLevel::Info, "[Saved Games] Saved to file."));
        // No saves folder: the cloud save is skipped without a warning.
        EXPECT_TRUE(tw.log().Contains(
            LogLevel::Info,
            "[Saved Games] No saves folder is set: the game is saved in the data folder only."));
        EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
        // Reading the file back after each step proves that the win just made is on disk, not just
        // in memory.
        test::ExpectSameProfile(*PlayerProfile::FromByteArray(ReadBytes(SaveFile())), *profile, "the file");
    }
    EXPECT_EQ(profile->GetMissionStatus(Mission("mission_99", 9)), nullptr);
    // Listing the whole folder also shows that none of the writes left a temporary file behind.
    EXPECT_EQ(test::TempFolder::List(tmp.data()), std::vector<std::string>{"savedGame.pp"});
}

TEST_F(PlayerProfileTest, AMissionCanBeTheFirstAndTheLastLevelAtOnce) {
    // The last level begins at the scene count minus 2. Seven scenes give 5, as in the test above;
    // two scenes give 0, so mission number 0 is both the first and the last level.
    BuildList(2);
    auto profile = std::make_shared<PlayerProfile>();
    const MissionCompletedResult result = profile->MissionCompleted(Mission("only", 0), 1, 1, 1.0f);
    EXPECT_TRUE(result.firstCompletion);
    EXPECT_TRUE(result.firstLevel);
    EXPECT_TRUE(result.lastLevel);
}

// A full disk while winning: the victory goes on, the error is logged, the old file is whole.
TEST_F(PlayerProfileTest, AFailedWriteIsLoggedAndLeavesTheOldFileWhole) {
    BuildList(7);
    auto profile = test::MakeProfile({{"mission_01", 100, 1}}, 5.0f);
    PlayerProfile::Save(profile, false);
    const Bytes before = ReadBytes(SaveFile());
    tw.log().Clear();

    // Writes beyond 64 bytes fail as on a full disk (the signal would end the process).
    struct sigaction ignore {};
    // With the signal ignored, a write past the limit returns an error to the caller, which is the
    // path this test needs.
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldAction {};
    sigaction(SIGXFSZ, &ignore, &oldAction);
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit small = oldLimit;
    // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary process
    // may raise its soft limit again only up to the hard one.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    tw.log().ExpectError("[Saved Games] Could not save to file. Reason: cannot write");
    const MissionCompletedResult result = profile->MissionCompleted(Mission("mission_02", 1), 50, 2, 1.0f);
    // The limit is restored before the signal action, so there is no moment when a long write
    // could end the process. Both come before the checks, since the limit holds for the whole
    // process, including the writes that later steps make.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    sigaction(SIGXFSZ, &oldAction, nullptr);

    EXPECT_TRUE(result.firstCompletion);
    // The win stays in memory although the write failed: the profile holds two missions while the
    // file still holds one.
    EXPECT_EQ(profile->missions.Count(), 2);
    EXPECT_FALSE(tw.log().Contains(LogLevel::Info, "[Saved Games] Saved to file."));
    // Equal bytes mean the failed write did not touch the old file, and the folder listing shows
    // that its partial output was removed too.
    EXPECT_EQ(ReadBytes(SaveFile()), before);
    EXPECT_EQ(test::TempFolder::List(tmp.data()), std::vector<std::string>{"savedGame.pp"});

    // A missing profile is not written over the saved one.
    tw.log().ExpectError("[Saved Games] Could not save to file. Reason: there is no player profile");
    PlayerProfile::SaveToFile(nullptr);
    // A null profile is counted as 0 missions in the log line, which comes out even though nothing
    // is then written.
    EXPECT_TRUE(
        tw.log().Contains(LogLevel::Info, "[Saved Games] Saving to file. There are 0 missions complete."));
    EXPECT_EQ(ReadBytes(SaveFile()), before);
}

// ---------------------------------------------------------------- the stream

TEST_F(PlayerProfileTest, ProfilesRoundTripThroughTheirBytesWithTheStarTotalRecomputed) {
    // The values are chosen for the edges: no records, a play time of 0.1 that has no exact binary
    // form, the largest float, a score of 0 and a negative one. Eight records are just enough to
    // make the table grow twice.
    const std::shared_ptr<PlayerProfile> profiles[] = {
        test::MakeProfile({}, 0.0f),
        test::MakeProfile({{"a", 1, 3}, {"b", 2, 2}}, 0.1f),
        test::MakeProfile({{"m1", 5, 1},
                           {"m2", 6, 1},
                           {"m3", 7, 1},
                           {"m4", 8, 1},
                           {"m5", 9, 1},
                           {"m6", 0, 1},
                           {"m7", 0, 1},
                           {"m8", -1, 1}},
                          std::numeric_limits<float>::max()),
    };
    // Two records fit the first size of 3. The fourth record forces 7 and the eighth forces 17, so
    // the eight-record profile ends at 17.
    EXPECT_EQ(profiles[1]->missions.hashSize(), 3);
    EXPECT_EQ(profiles[2]->missions.hashSize(), 17);  // grown 3, 7, 17 as the platform's table grows
    for (const auto& profile : profiles) {
        const Bytes bytes = PlayerProfile::ToByteArray(*profile);
        auto copy = PlayerProfile::FromByteArray(bytes);
        // Reading computes the copy's star total from its records, so the source is brought to the
        // same state before the two are compared.
        profile->RefreshTotalStarCount();
        test::ExpectSameProfile(*copy, *profile, std::to_string(profile->missions.Count()) + " records");
    }
    // Two records with 3 and 2 stars load with 5 although the total is not in the file.
    profiles[1]->totalStarCount = 0;
    // The total was set to 0 just before writing, so a 5 can come only from adding the records' 3
    // and 2 stars during the read.
    EXPECT_EQ(PlayerProfile::FromByteArray(PlayerProfile::ToByteArray(*profiles[1]))->totalStarCount, 5);

    // An empty table records HashSize 0 and no pairs; a full one shares each key's string.
    const nrbf::Graph empty = nrbf::Read(PlayerProfile::ToByteArray(*profiles[0]));
    const auto& root = std::get<nrbf::ClassObject>(*empty.Root());
    const nrbf::ClassObject* table = empty.AsClass(*root.Member("missions"));
    ASSERT_NE(table, nullptr);
    // The member list is compared whole, so an empty table must leave out KeyValuePairs altogether
    // rather than store an empty array.
    EXPECT_EQ(table->metadata->memberNames, (std::vector<std::string>{"Version", "Comparer", "HashSize"}));
    EXPECT_EQ(table->Member("HashSize")->AsInt32(), 0);

    const nrbf::Graph full = nrbf::Read(PlayerProfile::ToByteArray(*profiles[1]));
    const auto* pairs =
        full.AsArray(*full.AsClass(*std::get<nrbf::ClassObject>(*full.Root()).Member("missions"))
                          ->Member("KeyValuePairs"));
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->items.size(), 2u);
    const nrbf::ClassObject* pair = full.AsClass(pairs->items[1]);
    const nrbf::ClassObject* record = full.AsClass(*pair->Member("value"));
    // Equal ids mean that the record refers to the same string object as the key, and not to a
    // second string with equal text.
    EXPECT_EQ(record->Member("uniqueId")->id, pair->Member("key")->id);
}

// Other writers lay the same profile out differently: untyped records, strings given twice
// instead of shared, a null table, pairs listed though the table never held any.
TEST_F(PlayerProfileTest, TheReaderAcceptsOtherLayoutsOfTheSameClasses) {
    // The stream is written in strict order: the values after a class record fill its members in
    // the order of the name list. Moving one call, or a name in a list, shifts the values that
    // follow to the wrong members.
    nrbf::Writer w;
    w.Header(1);
    w.Library(2, "Any Library At All");
    const std::string_view profileMembers[] = {"totalPlayTime", "missions", "extra"};
    // The root has id 1, as named in the header, and the final 2 is the id of the library record
    // above. This kind of record gives no member types, so each primitive value must carry its
    // own.
    w.ClassWithMembers(1, "PlayerProfile", profileMembers, 2);
    w.PrimitiveTyped(nrbf::PrimitiveType::Single, std::bit_cast<std::uint32_t>(7.5f));
    // The table is named here before it exists in the stream; object 3 comes after the root's last
    // member. The null that follows fills "extra", a member the profile does not know.
    w.Reference(3);
    w.Null();
    const std::string_view tableMembers[] = {"HashSize", "Version", "KeyValuePairs", "Comparer"};
    w.SystemClassWithMembers(3, "System.Collections.Generic.Dictionary`2[[whatever]]", tableMembers);
    w.PrimitiveTyped(nrbf::PrimitiveType::Int32, 7);
    w.PrimitiveTyped(nrbf::PrimitiveType::Int32, 12);
    // The pair array stands inline as the third member, so its two items come next, and the
    // table's last member, the comparer, is written only after both.
    w.ArraySingleObject(4, 2);
    const std::string_view pairMembers[] = {"key", "value"};
    w.SystemClassWithMembers(-5, "Pair", pairMembers);
    w.String(6, "x");
    const std::string_view recordMembers[] = {"highestStarCount", "highscore", "uniqueId"};
    w.ClassWithMembers(7, "CampaignMapMissionModel", recordMembers, 2);
    w.PrimitiveTyped(nrbf::PrimitiveType::Int32, 2);
    w.PrimitiveTyped(nrbf::PrimitiveType::Int32, 40);
    w.String(8, "x");
    // This reuses the member names of object -5, so only the values follow: the key "y" and a
    // reference to a record that is written later.
    w.ClassWithId(-9, -5);
    w.String(10, "y");
    w.Reference(11);
    w.Null();  // any comparer, even none
    w.ClassWithId(11, 7);
    w.PrimitiveTyped(nrbf::PrimitiveType::Int32, 1);
    w.PrimitiveTyped(nrbf::PrimitiveType::Int32, 50);
    // The record's uniqueId is null, which must load as an empty string while the table still
    // finds it under its key "y".
    w.Null();
    w.MessageEnd();
    auto profile = PlayerProfile::FromByteArray(w.bytes());
    ASSERT_EQ(profile->missions.Count(), 2);
    EXPECT_EQ(profile->missions.TryGetValue("x")->highscore, 40);
    EXPECT_EQ(profile->missions.TryGetValue("y")->highestStarCount, 1);
    EXPECT_EQ(profile->missions.TryGetValue("y")->uniqueId, "");
    EXPECT_EQ(profile->missions.version(), 12);
    EXPECT_EQ(profile->missions.hashSize(), 7);
    // The star total comes from the two records: 2 + 1 = 3.
    EXPECT_EQ(profile->totalStarCount, 3);
    EXPECT_EQ(profile->totalPlayTime, 7.5f);

    // A table that never held an entry ignores its pairs; a null table is an empty one.
    auto withTable = [](const std::function<void(nrbf::Writer&)>& table) {
        nrbf::Writer v;
        v.Header(1);
        v.Library(2, "L");
        const std::string_view members[] = {"missions", "totalPlayTime"};
        v.ClassWithMembers(1, "PlayerProfile", members, 2);
        // The callback must write exactly one value here, as "missions" is the first of the two
        // members; the play time follows it.
        table(v);
        v.PrimitiveTyped(nrbf::PrimitiveType::Single, 0);
        v.MessageEnd();
        return v.Take();
    };
    const Bytes neverHeld = withTable([](nrbf::Writer& v) {
        const std::string_view members[] = {"Version", "Comparer", "HashSize", "KeyValuePairs"};
        v.SystemClassWithMembers(3, "System.Collections.Generic.Dictionary`2[[x]]", members);
        v.PrimitiveTyped(nrbf::PrimitiveType::Int32, 0);
        v.Null();
        v.PrimitiveTyped(nrbf::PrimitiveType::Int32, 0);
        // The array claims one pair but its item is null. HashSize 0 decides, so the table loads
        // with no entries and without an error.
        v.ArraySingleObject(4, 1);
        v.Null();
    });
    EXPECT_EQ(PlayerProfile::FromByteArray(neverHeld)->missions.Count(), 0);
    EXPECT_EQ(PlayerProfile::FromByteArray(withTable([](nrbf::Writer& v) { v.Null(); }))->missions.Count(),
              0);
}

// ---------------------------------------------------------------- loading

TEST_F(PlayerProfileTest, LoadFromFileReadsTheFileOrStartsEmptyWhenThereIsNone) {
    // No file is a normal first start: the result is an empty profile, not null, and loading does
    // not create a file.
    auto missing = PlayerProfile::LoadFromFile();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->missions.Count(), 0);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Info, "[Saved Games] Loading from file."));
    EXPECT_TRUE(tw.log().Contains(LogLevel::Info, "[Saved Games] Could not load from file. File not found."));
    EXPECT_FALSE(PlayerProfile::SaveFileExists());
    EXPECT_EQ(PlayerProfile::GetSaveFilePath(), SaveFile());

    auto saved = test::MakeProfile({{"a", 10, 3}, {"b", 20, 2}}, 42.0f);
    PlayerProfile::Save(saved, false);
    EXPECT_TRUE(PlayerProfile::SaveFileExists());
    tw.log().Clear();
    auto loaded = PlayerProfile::LoadFromFile();
    test::ExpectSameProfile(*loaded, *saved, "loaded");
    EXPECT_TRUE(
        tw.log().Contains(LogLevel::Info, "[Saved Games] Loaded from file. There are 2 missions complete."));
}

// A save killed between writing its temporary and the rename: the next start reads the last
// whole file and removes the temporary, and nothing else beside it.
TEST_F(PlayerProfileTest, ASaveKilledAfterItsTemporaryIsWrittenLeavesNothingAfterTheNextStart) {
    auto saved = test::MakeProfile({{"a", 10, 3}}, 5.0f);
    PlayerProfile::Save(saved, false);
    const Bytes newer = PlayerProfile::ToByteArray(*test::MakeProfile({{"a", 10, 3}, {"b", 20, 2}}, 9.0f));
    // The temporary holds a complete and newer profile with two missions, yet the load must return
    // the older one. A temporary is not taken as a save, however whole it looks.
    WriteBytes(tmp.data() / "savedGame.pp.tmp-Ab12Cd", newer);
    WriteBytes(tmp.data() / "savedGame.pp.tmp-short", {1, 2, 3});  // not a name the writer makes
    WriteBytes(tmp.data() / "prefs.json.tmp-Ab12Cd", {1, 2, 3});   // another store's

    auto loaded = PlayerProfile::LoadFromFile();
    test::ExpectSameProfile(*loaded, *saved, "loaded");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.data()))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with the expected list.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"prefs.json.tmp-Ab12Cd", "savedGame.pp", "savedGame.pp.tmp-short"}));
}

// ---------------------------------------------------------------- damaged files

/// Damaged save files: each loads as an empty profile with the exception and the "Reason"
/// line, and the damaged bytes are kept aside, before anything could write over them.
class DamagedSaveFileTest : public PlayerProfileTest {
protected:
    /// Loads `bytes` as the save file; returns false when it loaded as a profile.
    bool LoadsAsDamaged(const Bytes& bytes, const std::string& what, const char* fragment = nullptr) {
        SCOPED_TRACE(what);
        // Writing replaces any save file left from an earlier call, so the helper can be called in
        // a loop.
        WriteBytes(SaveFile(), bytes);
        auto& log = tw.log();
        log.Clear();
        auto profile = PlayerProfile::LoadFromFile();
        EXPECT_NE(profile, nullptr);
        // The kept-aside file is the sign that the load failed. Without it the bytes must have
        // loaded with no error logged, and the save file is left in place for the caller to remove
        // or overwrite.
        if (!fs::exists(AsideFile())) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, "[Saved Games] Loaded from file.")) << what;
            EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
            return false;
        }
        EXPECT_EQ(profile->missions.Count(), 0);
        EXPECT_EQ(profile->totalPlayTime, 0.0f);
        const auto& records = log.records();
        // A fatal assertion cannot be used in a function that returns a value, so the size is
        // checked again before the records are indexed. The four lines are the start, the
        // exception, its reason as plain information, and the warning that names the kept file.
        EXPECT_EQ(records.size(), 4u);
        if (records.size() == 4) {
            EXPECT_EQ(records[0].message, "[Saved Games] Loading from file.");
            EXPECT_EQ(records[1].level, LogLevel::Exception);
            EXPECT_EQ(records[2].level, LogLevel::Info);
            EXPECT_EQ(records[2].message,
                      "[Saved Games] Could not load from file. Reason: " + records[1].message);
            EXPECT_EQ(records[3].level, LogLevel::Warning);
            EXPECT_NE(records[3].message.find("savedGame.pp.corrupt-1"), std::string::npos);
            if (fragment)
                EXPECT_NE(records[1].message.find(fragment), std::string::npos) << records[1].message;
        }
        // The damaged file must have been moved, not copied: its old place is empty and the new
        // file has the same bytes.
        EXPECT_FALSE(fs::exists(SaveFile()));
        EXPECT_EQ(ReadBytes(AsideFile()), bytes);
        log.Clear();  // the lines were checked one by one above
        // Frees the number 1 again, on which the next call relies to tell damaged from loaded.
        fs::remove(AsideFile());
        return true;
    }

    /// `bytes` with `replaced` bytes at `offset` after the first `pattern` replaced.
    static Bytes Patched(Bytes bytes, std::string_view pattern, std::size_t offset, const Bytes& replacement,
                         std::size_t replaced) {
        // The cast matters where char is signed: there '\xff' is -1 and would not equal the byte
        // 255.
        auto same = [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); };
        auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end(), same);
        EXPECT_NE(at, bytes.end()) << pattern;
        // The failed check above does not stop the function, so it returns before it would step
        // past the end.
        if (at == bytes.end()) return bytes;
        auto from = at + static_cast<std::ptrdiff_t>(offset);
        // Erasing and inserting separately lets the two lengths differ: one byte can become five,
        // and with `replaced` at 0 the bytes are purely inserted.
        bytes.erase(from, from + static_cast<std::ptrdiff_t>(replaced));
        bytes.insert(bytes.begin() + (from - bytes.begin()), replacement.begin(), replacement.end());
        return bytes;
    }

    const Bytes good = PlayerProfile::ToByteArray(*test::PeerProfile("several.pp"));
};

// When the damaged file cannot be moved (every spare name taken), no save writes over it
// until it has been moved.
TEST_F(DamagedSaveFileTest, ADamagedFileThatCouldNotBeKeptAsideIsNeverOverwritten) {
    // Uses up the numbers 1 to 10000, so the load finds no free name and has to leave the damaged
    // file where it is.
    for (int n = 1; n <= 10000; ++n)
        test::TempFolder::Write(tmp.data() / ("savedGame.pp.corrupt-" + std::to_string(n)), "");
    const Bytes damaged(good.begin(), good.begin() + 100);
    WriteBytes(SaveFile(), damaged);
    tw.log().ExpectError("MS-NRBF stream");
    tw.log().ExpectError("[Saved Games] Could not keep the unreadable save file aside");
    EXPECT_EQ(PlayerProfile::LoadFromFile()->missions.Count(), 0);

    tw.log().ExpectError(
        "[Saved Games] Could not save to file. Reason: the unreadable save file is still in its place");
    auto profile = test::MakeProfile({{"mission_01", 1, 1}}, 1.0f);
    PlayerProfile::Save(profile, false);
    // The refused save leaves the damaged bytes exactly as they were, so they can still be kept
    // later.
    EXPECT_EQ(ReadBytes(SaveFile()), damaged);

    // A name comes free: the next save moves the damaged file there first, then writes.
    fs::remove(tmp.data() / "savedGame.pp.corrupt-77");
    // The same call now succeeds, with no new load in between: each save tries the move again. The
    // damaged bytes land under 77, the one free number, and the profile takes the save file's
    // place.
    PlayerProfile::Save(profile, false);
    EXPECT_EQ(ReadBytes(tmp.data() / "savedGame.pp.corrupt-77"), damaged);
    test::ExpectSameProfile(*PlayerProfile::FromByteArray(ReadBytes(SaveFile())), *profile, "saved");
}

TEST_F(DamagedSaveFileTest, EveryTruncationLoadsAsAnEmptyProfileAndIsKeptAside) {
    // Every length short of the whole, so every record boundary among them.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_TRUE(LoadsAsDamaged(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
                                   "truncated to " + std::to_string(length) + " bytes"));
}

TEST_F(DamagedSaveFileTest, HugeLengthsCountsWrongRootsAndRandomBytesLoadAsEmptyProfiles) {
    using namespace std::literals;
    // The stream stores integers with the low byte first, so these four bytes are 2147483647, and
    // four times FF is -1.
    const Bytes maxInt = {0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes minusOne = {0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes empty = PlayerProfile::ToByteArray(*test::PeerProfile("empty.pp"));
    // The patterns are string views with an explicit length, because they contain zero bytes that
    // would cut a C string short. This one is 10 bytes long: kind 1, id 4, array type 1, rank 4.
    // The array's length therefore starts at offset 10, where two of the cases patch it.
    const auto pairArray = "\x07\x05\0\0\0\x00\x01\0\0\0"sv;  // BinaryArray 5, single, rank 1
    const auto firstPair = "\x04\xfa\xff\xff\xff"sv;          // the first pair, inline (id -6)
    const auto tableRef = "\x09\x03\0\0\0"sv;                 // the root's reference to the table
    const auto comparerRef = "\x09\x04\0\0\0"sv;              // the table's reference to its comparer
    // The name has 13 characters, just as "PlayerProfile" does, so the length byte in front of it
    // stays right and only the class name is wrong.
    const Bytes otherRoot = {'P', 'l', 'a', 'y', 'e', 'r', 'S', 't', 'u', 'f', 'f', 'X', 'X'};
    nrbf::Writer stringRoot;
    stringRoot.Header(1);
    stringRoot.String(1, "PlayerProfile");
    stringRoot.MessageEnd();
    struct Case {
        std::string name;
        Bytes bytes;
        const char* fragment;
    };
    // The fragment ties each case to the check that should catch it, so a case cannot pass by
    // failing for some other reason. In the first, offset 5 skips the record kind and its 4-byte
    // id to reach the name's length. That length is stored in groups of 7 bits, so the five bytes
    // FF FF FF FF 07 stand for 2147483647.
    std::vector<Case> cases = {
        {"huge library name length", Patched(good, "\x0c\x02"sv, 5, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, 1),
         "a string of 2147483647 bytes runs past the end"},
        {"huge member count", Patched(good, "\x02\0\0\0\x08missions"sv, 0, maxInt, 4),
         "the member count 2147483647 is more than"},
        {"huge pair count", Patched(good, pairArray, 10, maxInt, 4), "an array of more than 1048576 items"},
        {"negative pair count", Patched(good, pairArray, 10, minusOne, 4), "the array length -1 is negative"},
        {"huge null run", Patched(good, firstPair, 0, {0x0E, 0xFF, 0xFF, 0xFF, 0x7F}, 0),
         "a run of 2147483647 nulls overfills the array"},
        {"huge HashSize without pairs", Patched(empty, comparerRef, 5, maxInt, 4),
         "The keys for this dictionary are missing."},
        {"negative HashSize", Patched(good, comparerRef, 5, minusOne, 4), "HashSize -1 is negative"},
        {"another root class", Patched(good, "\x0dPlayerProfile"sv, 1, otherRoot, 13),
         "Unable to cast object of type 'PlayerStuffXX' to type 'PlayerProfile'."},
        {"a string as the root", stringRoot.Take(),
         "Unable to cast object of type 'System.String' to type 'PlayerProfile'."},
        {"a record where the table belongs", Patched(good, tableRef, 1, {0x08, 0, 0, 0}, 4),
         "Member 'missions' of 'PlayerProfile' is not a dictionary."},
        {"the same key twice",
         Patched(good, "mission_02"sv, 0, Bytes{'m', 'i', 's', 's', 'i', 'o', 'n', '_', '0', '1'}, 10),
         "An item with the same key has already been added. Key: mission_01"},
        {"a text file", Bytes{'{', '"', 'm', '"', ':', '1', '}'}, "does not start with a header"},
        {"larger than a save file may be", Bytes(PlayerProfile::MaxFileBytes + 1, 0),
         "larger than the limit of"},
    };
    // Random bytes, alone and behind a valid header.
    std::mt19937 random(12345);
    // The generator has a fixed seed, so each run tries the same bytes and a failure can be
    // repeated.
    for (int i = 0; i < 20; ++i) {
        Bytes noise(static_cast<std::size_t>(1 + random() % 3000));
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        // Odd rounds get the 17 bytes of a real header, one for the kind and four 4-byte integers,
        // so the noise reaches the record reader behind it. Noise shorter than 17 bytes is left as
        // it is.
        if (i % 2 && noise.size() >= 17) std::copy(good.begin(), good.begin() + 17, noise.begin());
        cases.push_back({"random bytes " + std::to_string(i), noise, nullptr});
    }
    for (const Case& c : cases) EXPECT_TRUE(LoadsAsDamaged(c.bytes, c.name, c.fragment)) << c.name;
}

TEST_F(DamagedSaveFileTest, BitFlipsNeverCrashAndWhatCannotBeReadIsKeptAside) {
    int damaged = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes flipped = good;
        // One bit is flipped per byte and its position moves on with the index: byte 0 has bit 0
        // flipped, byte 9 has bit 1.
        flipped[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
        damaged += LoadsAsDamaged(flipped, "bit " + std::to_string(i % 8) + " of byte " + std::to_string(i));
        // A flip that still loads leaves its save file in place, so it is removed here. After a
        // damaged one the file has already been moved, and removing a missing file does nothing.
        fs::remove(SaveFile());
    }
    // Flips in record kinds, ids, counts and lengths are caught; flips inside the long type
    // names and the values (scores, the play time) load, since the reader takes names as
    // they come.
    EXPECT_GT(damaged, 0);
}

}  // namespace
