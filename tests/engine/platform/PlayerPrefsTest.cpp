#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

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
    PlayerPrefsTest() { PlayerPrefs::ReloadForTests(); }
    ~PlayerPrefsTest() override { PlayerPrefs::ReloadForTests(); }
    std::filesystem::path File() const { return tmp.data() / "prefs.json"; }

    test::LogCapture log;  // outlives the folder: nothing may log an unexpected error
    TempFolder tmp;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesOfAllThreeTypesSurviveSaveAndReload) {
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    PlayerPrefs::SetInt("resolution_tier", 2);
    PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("sfx_volume", 0.1f);
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetFloat("huge", std::numeric_limits<float>::max());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("name", "Ünïcode \"quoted\"\n");
    PlayerPrefs::SetString("empty", "");
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written before Save";
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(TempFolder::List(tmp.data()), std::vector<std::string>{"prefs.json"});

    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("resolution_tier", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("sfx_volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ünïcode \"quoted\"\n");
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
    EXPECT_EQ(PlayerPrefs::GetInt("music_volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("music_volume", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("music_volume"));

    // Setting another type replaces the value, also across a save.
    PlayerPrefs::SetInt("music_volume", 1);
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
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("joystick_mode"));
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
    EXPECT_EQ(PlayerPrefs::GetInt("FirstMissionStart", 9), 9);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, UnreadableStoresAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture caseLog;
        caseLog.ExpectError("prefs.json");
        PlayerPrefs::ReloadForTests();
        std::filesystem::remove_all(tmp.data());
        TempFolder::Write(File(), c.text);

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
        ASSERT_EQ(caseLog.Count(engine::LogLevel::Error), 1);
        const std::string& message = caseLog.records().back().message;
        EXPECT_NE(message.find(File().string()), std::string::npos) << message;
        EXPECT_NE(message.find("prefs.json.corrupt-1"), std::string::npos) << message;

        // The original bytes are still there, under the new name.
        EXPECT_EQ(TempFolder::Read(tmp.data() / "prefs.json.corrupt-1"), c.text);
        EXPECT_FALSE(std::filesystem::exists(File()));

        // The empty store works and saves a readable file.
        PlayerPrefs::SetInt("a", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::ReloadForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
        EXPECT_EQ(TempFolder::Read(tmp.data() / "prefs.json.corrupt-1"), c.text);
    }
}

TEST_F(PlayerPrefsTest, ASecondBadStoreGetsItsOwnName) {
    log.ExpectError("prefs.json");
    TempFolder::Write(File(), "first bad");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::ReloadForTests();
    TempFolder::Write(File(), "second bad");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(TempFolder::Read(tmp.data() / "prefs.json.corrupt-1"), "first bad");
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

    std::filesystem::remove(tmp.data());
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}
