/*
 * Loads small JSON text tables and checks what lookups and labels make of them. Fixture tests work
 * in a temporary assets folder, where Write stores tables named by file and language, such as
 * general_en.json; LoadLocalizationData reads them, and GetValue or a LocalizedText label fetches
 * single texts. The tables, the language code and the assets root are static state shared between
 * tests, so the fixture resets them before and after each one. Expected errors are announced to
 * the test log before the call that raises them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/LocalizationManager.h"
#include "game/shell/LocalizedComponent.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using Mode = LocalizationManager::LoadMode;
namespace fs = std::filesystem;

namespace {

// A resource folder of its own, with a few tables.
struct LocalizationFixture : ::testing::Test {
    test::TestWorld tw;
    fs::path root;
    // Read while the fixture is constructed, before SetUp redirects the root; read later, it would
    // hold the temporary folder.
    fs::path previousRoot = engine::Paths::assetsRoot();

    void SetUp() override {
        // The process id and the test name keep parallel runs apart, as TearDown deletes the whole
        // folder.
        root = fs::temp_directory_path() / ("gunward-loc-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Resources" / "Texts");
        engine::Paths::SetAssetsRoot(root);
        LocalizationManager::ClearLocalizationData();
        LocalizationManager::currentLanguageCode = "en";
        Write("general_en",
              R"({"items": [{"key": "play", "value": "Play"}, {"key": "quit", "value": "Quit"}]})");
        Write("general_de", R"({"items": [{"key": "play", "value": "Spielen"}]})");
        Write("menu_en", R"({"items": [{"key": "title", "value": "Menu"}]})");
    }
    void TearDown() override {
        LocalizationManager::ClearLocalizationData();
        LocalizationManager::currentLanguageCode = "en";
        // The root is put back before the folder goes, so it does not point at a deleted
        // directory.
        engine::Paths::SetAssetsRoot(previousRoot);
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a load reads it. The caller puts the language suffix into the name.
        std::ofstream(root / "Resources" / "Texts" / (name + ".json")) << text;
    }
    static std::string Text(const std::string& file, const std::string& key) {
        const std::string* v = LocalizationManager::GetValue(file, key);
        // A marker for the null result tells a missing entry apart from an entry whose text is
        // empty.
        return v ? *v : "<none>";
    }
    static engine::TextLabel* Label(const std::string& name, ResourceKey key) {
        GameObject* go = GameObject::Create(name);
        // The key is assigned while the object is inactive, so it is in place when activation
        // makes the label look up its text. Tests read the text straight afterwards, without
        // running a frame.
        go->SetActive(false);
        auto* label = go->AddComponent<engine::TextLabel>();
        go->AddComponent<LocalizedText>()->resourceKey = std::move(key);
        go->SetActive(true);
        return label;
    }
};

TEST_F(LocalizationFixture, ReplaceAndAdditiveLoadsByLanguage) {
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    EXPECT_EQ(Text("general", "play"), "Play");

    // A replace load in which the second file is missing keeps only the first file's table.
    LocalizationManager::LoadLocalizationData({"menu", "missing"}, Mode::Replace);
    EXPECT_TRUE(LocalizationManager::IsLoaded("menu"));
    EXPECT_FALSE(LocalizationManager::IsLoaded("general"));
    EXPECT_FALSE(LocalizationManager::IsLoaded("missing"));

    // An additive load keeps the menu table from the load before, so both files answer afterwards.
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Additive);
    EXPECT_EQ(Text("menu", "title"), "Menu");
    EXPECT_EQ(Text("general", "quit"), "Quit");

    LocalizationManager::currentLanguageCode = "de";
    // The language code picks the file at load time, here general_de.json. That table has no
    // "quit", and the English one is not used to fill the gap.
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    EXPECT_EQ(Text("general", "play"), "Spielen");
    EXPECT_EQ(Text("general", "quit"), "<none>") << "a key not in its table gives no text";
    EXPECT_FALSE(LocalizationManager::IsLoaded("menu"));
}

TEST_F(LocalizationFixture, LabelsShowTheirTextAndFollowEveryLoad) {
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    engine::TextLabel* play = Label("Play", {"general", "play"});
    engine::TextLabel* absent = Label("Absent", {"general", "no_such_key"});
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(absent->text, "");

    // Kept across scene loads: not refreshed by table loads.
    engine::TextLabel* kept = Label("Kept", {"general", "play"});
    // The label took its English text on activation, before this call, so "Play" at the end means
    // it was left alone and not blanked.
    engine::DontDestroyOnLoad(&kept->gameObject());
    // Inactive labels are refreshed too.
    play->gameObject().SetActive(false);

    LocalizationManager::currentLanguageCode = "de";
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    EXPECT_EQ(play->text, "Spielen");
    EXPECT_EQ(kept->text, "Play");
}

TEST_F(LocalizationFixture, LabelsWithoutACompleteKeyAreDisabledWithOneErrorEach) {
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    tw.log().ExpectError("Resource key on object 'NoKey' is missing.");
    tw.log().ExpectError("[Localization] File Name on object 'NoFile' not found.");
    tw.log().ExpectError("[Localization] Key on object 'NoEntry' not found.");
    // With both parts of the key empty, one error covers the whole key; the file and key errors
    // are for keys with just one part missing.
    engine::TextLabel* noKey = Label("NoKey", {});
    engine::TextLabel* noFile = Label("NoFile", {"", "play"});
    engine::TextLabel* noEntry = Label("NoEntry", {"general", ""});
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 3);
    for (engine::TextLabel* label : {noKey, noFile, noEntry}) {
        EXPECT_FALSE(label->gameObject().GetComponent<LocalizedText>()->enabled());
        EXPECT_EQ(label->text, "");
    }
    // A later load refreshes them without a lookup of their broken keys.
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Additive);
    // The count runs from the start of the test, so 3 means that the second load added none.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 3);
}

TEST_F(LocalizationFixture, LookupInAMissingTableLoadsItOnceAndEnds) {
    tw.log().ExpectError("Unoptimized localization file 'menu' load detected.");
    tw.log().ExpectError("Unoptimized localization file 'lost' load detected.");
    // A table used without loading it first is loaded on the spot, and that is an error.
    EXPECT_EQ(Text("menu", "title"), "Menu");
    // This lookup finds the table that the first one loaded. The final count of two errors, one
    // for "menu" and one for "lost", shows it reported nothing more.
    EXPECT_EQ(Text("menu", "title"), "Menu");

    // A label whose table has no file at all: the on-the-spot load refreshes every label,
    // which looks the table up again; the lookup must end, and report only once.
    engine::TextLabel* lost = Label("Lost", {"lost", "anything"});
    EXPECT_EQ(lost->text, "");
    // The table still does not exist, so this lookup goes through the same path again and must not
    // repeat the report.
    EXPECT_EQ(Text("lost", "anything"), "<none>");
    int unoptimized = 0;
    for (const auto& r : tw.log().records())
        unoptimized += r.message.find("'lost' load detected") != std::string::npos;
    EXPECT_EQ(unoptimized, 1);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 2);
}

TEST_F(LocalizationFixture, EachFileIsReadOnItsOwnAndBadFilesAreReported) {
    Write("empty_en", R"({"title": "no items here"})");
    Write("broken_en", R"({"items": [{"key": "a", "value": )");
    Write(
        "odd_en",
        R"({"items": [{"key": "a", "value": "A"}, {"key": 5, "value": "x"}, {"key": "a", "value": "again"}]})");
    // Items are counted from 0: item 1 is the second entry, whose key is the number 5 and not a
    // string.
    tw.log().ExpectError("The table 'broken'");
    tw.log().ExpectError("The table 'odd': item 1 needs a string \"key\"");

    // The order matters: "general" comes right before "empty", so items carried over from one file
    // to the next would show up as "play" in the empty table.
    LocalizationManager::LoadLocalizationData({"general", "empty", "broken", "odd"}, Mode::Replace);
    EXPECT_TRUE(LocalizationManager::IsLoaded("general"));
    EXPECT_FALSE(LocalizationManager::IsLoaded("empty")) << "a file without items adds nothing";
    EXPECT_EQ(Text("empty", "play"), "<none>") << "and never shows the previous file's items";
    EXPECT_FALSE(LocalizationManager::IsLoaded("broken"));
    // The entry with the bad key is skipped and the rest of the table is kept, so "a" can still be
    // looked up.
    EXPECT_EQ(Text("odd", "a"), "A") << "the first of a duplicated key is kept";
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "holds the key 'a' twice"));
}

TEST_F(LocalizationFixture, NamesThatCouldLeaveTheTextsFolderAreRefused) {
    // Write does not create folders, so this one has to exist first. With a real file in place, a
    // failed load comes from the refusal and not from a missing file.
    fs::create_directories(root / "Resources" / "Secret");
    Write("../Secret/keys_en", R"({"items": [{"key": "k", "value": "leaked"}]})");
    tw.log().ExpectError("Refusing to load the table '../Secret/keys'");
    tw.log().ExpectError("Refusing to load the table 'general' in language 'en/../../x'");
    LocalizationManager::LoadLocalizationData({"../Secret/keys"}, Mode::Replace);
    EXPECT_FALSE(LocalizationManager::IsLoaded("../Secret/keys"));
    // The language code becomes part of the file name too, so it is checked like the table name.
    LocalizationManager::currentLanguageCode = "en/../../x";
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    EXPECT_FALSE(LocalizationManager::IsLoaded("general"));
}

// Reads the shipped assets instead of a temporary folder, so it saves and restores the root
// itself. It counts on the language code being English, which the fixture's TearDown puts back.
TEST(ShippedTexts, GeneralEnglishTableLoads) {
    test::TestWorld tw;
    const fs::path previous = engine::Paths::assetsRoot();
    engine::Paths::SetAssetsRoot(fs::path(GUNWARD_SOURCE_DIR) / "assets");
    LocalizationManager::ClearLocalizationData();
    LocalizationManager::LoadLocalizationData({"general"}, Mode::Replace);
    EXPECT_TRUE(LocalizationManager::IsLoaded("general"));
    EXPECT_EQ(*LocalizationManager::GetValue("general", "menu_continue"), "Continue");
    // The tables are static, so the shipped texts are dropped before other tests look anything up.
    LocalizationManager::ClearLocalizationData();
    engine::Paths::SetAssetsRoot(previous);
}

}  // namespace
