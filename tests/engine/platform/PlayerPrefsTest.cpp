/*
 * Runs the preference store against a real prefs.json in a temporary data folder. The store is
 * static and loads its file on the first access after a reset, so a test that plants a file does
 * it before touching any key. ReloadForTests drops what is in memory; called between a save and
 * the getters, it proves that the values come from disk. Errors are captured, and a test announces
 * the ones it provokes.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

using engine::PlayerPrefs;
using test::TempFolder;

namespace {

/// A fresh data folder and an unloaded store for each test.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the data path already points into the temporary
    // folder when the store is reset.
    PlayerPrefsTest() { PlayerPrefs::ReloadForTests(); }
    // Runs before the members are destroyed, so no value of this test is left in the static store
    // for the next one.
    ~PlayerPrefsTest() override { PlayerPrefs::ReloadForTests(); }
    std::filesystem::path File() const { return tmp.data() / "prefs.json"; }

    // Members are destroyed in reverse order, so this has to stay declared above the folder.
    test::LogCapture log;  // outlives the folder: nothing may log an unexpected error
    TempFolder tmp;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesOfAllThreeTypesSurviveSaveAndReload) {
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    PlayerPrefs::SetInt("resolution_tier", 2);
    PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
    // 0.1 has no exact binary form, so the exact comparison after the reload holds only if enough
    // digits are written.
    PlayerPrefs::SetFloat("sfx_volume", 0.1f);
    // A whole number can look like an integer in JSON, yet it must come back as a float.
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetFloat("huge", std::numeric_limits<float>::max());
    // JSON has no literal for NaN or infinity, so these two values need a form of their own in the
    // file.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("name", "Ünïcode \"quoted\"\n");
    PlayerPrefs::SetString("empty", "");
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written before Save";
    ASSERT_TRUE(PlayerPrefs::Save());
    // A temporary file left behind by the save would show up here as a second name.
    EXPECT_EQ(TempFolder::List(tmp.data()), std::vector<std::string>{"prefs.json"});

    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("resolution_tier", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("sfx_volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), std::numeric_limits<float>::max());
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ünïcode \"quoted\"\n");
    // An empty string is a stored value: the key exists and the default is not used.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndForKeysOfAnotherType) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetFloat("music_volume", 0.25f);
    // A getter of another type does not convert: 0.25f asked for as an int gives the default -1,
    // not 0.
    EXPECT_EQ(PlayerPrefs::GetInt("music_volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("music_volume", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("music_volume"));

    // Setting another type replaces the value, also across a save.
    PlayerPrefs::SetInt("music_volume", 1);
    // A key holds one type at a time, so after SetInt the float getter falls back to its default.
    EXPECT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), -1.0f);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("music_volume"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), -1.0f);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    PlayerPrefs::SetInt("FirstMissionStart", 1);
    PlayerPrefs::SetInt("joystick_mode", 2);
    PlayerPrefs::SetString("s", "v");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("joystick_mode");
    // Deleting a key that was never set is harmless.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("joystick_mode"));
    // Flush writes to disk as Save does: the reload that follows must not bring joystick_mode
    // back.
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstMissionStart"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("joystick_mode"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstMissionStart"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstMissionStart"));
    // 9 differs from both the old value 1 and the built-in default 0, so it can only be the
    // caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstMissionStart", 9), 9);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    // Drops the 2 held in memory without writing it, so the saved 1 comes back.
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// Each case plants one bad store, triggers the load by a lookup, and then checks the single error,
// the file moved aside and a store that still works.
TEST_F(PlayerPrefsTest, UnreadableStoresAreKeptAsideAndTheStoreStartsEmpty) {
    enum class Kind { Text, LinkToDevZero, Pipe };
    struct Case {
        const char* name;
        std::string text;
        Kind kind = Kind::Text;
    };
    // The range cases are valid JSON that does not fit the type: 4294967296 is 2^32, beyond a
    // 32-bit int, and 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"bad JSON", "{\"int\": {\"a\": 1"},
        {"empty file", ""},
        {"not an object", "[1, 2]"},
        {"unknown section", R"({"bool": {"a": true}})"},
        {"section not an object", R"({"int": 5})"},
        {"float in int", R"({"int": {"a": 1.5}})"},
        {"int out of range", R"({"int": {"a": 4294967296}})"},
        {"string in float", R"({"float": {"a": "1.5"}})"},
        {"float out of range", R"({"float": {"a": 1e300}})"},
        {"number in string", R"({"string": {"a": 1}})"},
        {"key in two sections", R"({"int": {"a": 1}, "float": {"a": 1.0}})"},
        // Hostile files: each once stopped the game or made it hang.
        {"number beyond the double range", R"({"float": {"f": 1e400}})"},
        {"nested 10,000 deep", R"({"string": {"a": )" + std::string(10000, '[') + std::string(10000, ']') + "}}"},
        {"key given twice", R"({"int": {"a": 1, "a": 2}})"},
        {"text that is not UTF-8", "{\"string\": {\"a\": \"\xff\xfe\"}}"},
        {"link to /dev/zero", "", Kind::LinkToDevZero},
        {"pipe", "", Kind::Pipe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture caseLog;
        caseLog.ExpectError("prefs.json");
        // Forgets the 5 that the case before stored under "a", so the next lookup loads the new
        // file.
        PlayerPrefs::ReloadForTests();
        // Removes the file set aside by the case before, so the number starts at 1 again.
        std::filesystem::remove_all(tmp.data());
        TempFolder::Write(File(), c.text);
        // For a link or a pipe the write above serves to create the folder; its file must go, as
        // neither call replaces an existing name.
        if (c.kind != Kind::Text) std::filesystem::remove(File());
        if (c.kind == Kind::LinkToDevZero) std::filesystem::create_symlink("/dev/zero", File());
        if (c.kind == Kind::Pipe) ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
        const auto aside = tmp.data() / "prefs.json.corrupt-1";
        // The link is compared by its target and the pipe by its type, because reading them would
        // not end: /dev/zero has no end and a pipe waits for a writer.
        auto keptAside = [&] {
            if (c.kind == Kind::LinkToDevZero) return std::filesystem::read_symlink(aside) == "/dev/zero";
            if (c.kind == Kind::Pipe) return std::filesystem::is_fifo(aside);
            return TempFolder::Read(aside) == c.text;
        };

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
        // Two lookups but one error: the second does not load and complain again.
        ASSERT_EQ(caseLog.Count(engine::LogLevel::Error), 1);
        const std::string& message = caseLog.records().back().message;
        EXPECT_NE(message.find(File().string()), std::string::npos) << message;
        EXPECT_NE(message.find("prefs.json.corrupt-1"), std::string::npos) << message;

        // The original is still there, under the new name.
        EXPECT_TRUE(keptAside());
        // symlink_status looks at the link itself; a plain exists would follow it to /dev/zero.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File())));

        // The empty store works and saves a readable file.
        PlayerPrefs::SetInt("a", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::ReloadForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
        EXPECT_TRUE(keptAside()) << "nothing is overwritten";
    }
}

TEST_F(PlayerPrefsTest, TemporariesOfASaveKilledMidWriteAreRemovedWhenTheStoreOpens) {
    TempFolder::Write(File(), R"({"int": {"a": 1}})");
    TempFolder::Write(tmp.data() / "prefs.json.tmp-Ab12Cd", std::string(1000, 'x'));
    TempFolder::Write(tmp.data() / "prefs.json.tmp-short", "not one of ours");
    TempFolder::Write(tmp.data() / "other.json.tmp-Ab12Cd", "another file's");
    // This first lookup opens the store, which is when the leftovers are removed.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Of the three candidates only the name with prefs.json.tmp- and six more characters goes;
    // "short" has five, and the third belongs to another file.
    EXPECT_EQ(TempFolder::List(tmp.data()),
              (std::vector<std::string>{"other.json.tmp-Ab12Cd", "prefs.json", "prefs.json.tmp-short"}));
}

TEST_F(PlayerPrefsTest, SavingKeepsThePermissionsOfTheFileItReplaces) {
    TempFolder::Write(File(), R"({"int": {"a": 1}})");
    // Set explicitly, since the mode of a newly written file depends on the umask.
    std::filesystem::permissions(File(), std::filesystem::perms(0644));
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(std::filesystem::status(File()).permissions(), std::filesystem::perms(0644));
}

TEST_F(PlayerPrefsTest, ASecondBadStoreGetsItsOwnName) {
    log.ExpectError("prefs.json");
    TempFolder::Write(File(), "first bad");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // Without this the store would stay loaded and never see the second file.
    PlayerPrefs::ReloadForTests();
    TempFolder::Write(File(), "second bad");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(TempFolder::Read(tmp.data() / "prefs.json.corrupt-1"), "first bad");
    // The name ending in 1 is taken, so the next number is used and the first file survives.
    EXPECT_EQ(TempFolder::Read(tmp.data() / "prefs.json.corrupt-2"), "second bad");
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLoggedAndKeepsTheValuesForTheNextTry) {
    // A file where the data folder should be: the write cannot happen.
    TempFolder::Write(tmp.data(), "in the way");
    log.ExpectError("PlayerPrefs");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, tmp.data().string()));
    EXPECT_EQ(TempFolder::Read(tmp.data()), "in the way");

    // The data folder itself does not exist now, so the save has to create it.
    std::filesystem::remove(tmp.data());
    // No value is set again: the 1 must have stayed in memory through the failed save.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}
