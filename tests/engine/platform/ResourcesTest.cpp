/*
 * Looks up texts below the Resources folder of a temporary assets root. A text is named by a
 * relative path, with or without its extension. A missing one gives nullopt silently, while a path
 * that is refused gives nullopt and one logged error.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

using engine::Resources;
using test::TempFolder;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    std::filesystem::path Res() const { return tmp.assets() / "Resources"; }

    // Declared before the folder so that it is destroyed after it.
    test::LogCapture log;
    TempFolder tmp;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtensionInTheUsualOrder) {
    EXPECT_EQ(Resources::Folder(), Res());
    TempFolder::Write(Res() / "Texts" / "menu_en.json", "{\"title\": \"Gunward\"}");
    TempFolder::Write(Res() / "Texts" / "menu_en.txt", "plain");
    TempFolder::Write(Res() / "Texts" / "credits_en.txt", "names");
    TempFolder::Write(Res() / "Texts" / "raw.csv", "a,b");
    TempFolder::Write(Res() / "top", "at the top");

    // Both menu_en.json and menu_en.txt exist; the .json one wins.
    EXPECT_EQ(Resources::LoadText("Texts/menu_en"), "{\"title\": \"Gunward\"}");
    EXPECT_EQ(Resources::LoadText("Texts/credits_en"), "names");
    EXPECT_EQ(Resources::LoadText("Texts/raw.csv"), "a,b");
    // A leading "./" and a doubled slash do not change which file is meant.
    EXPECT_EQ(Resources::LoadText("./Texts//credits_en"), "names");
    EXPECT_EQ(Resources::LoadText("top"), "at the top");
}

TEST_F(ResourcesTest, MissingTextsAndFoldersGiveNothingWithoutAnError) {
    TempFolder::Write(Res() / "Texts" / "menu_en.json", "{}");
    EXPECT_EQ(Resources::LoadText("Texts/menu_fr"), std::nullopt);
    // The name exists but is a folder, which counts as missing.
    EXPECT_EQ(Resources::LoadText("Texts"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Nowhere/at/all"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    // Files the refused paths would reach if they were followed.
    TempFolder::Write(tmp.assets() / "x.txt", "beside Resources");
    TempFolder::Write(tmp.path() / "x", "above assets");
    TempFolder::Write(Res() / "Texts" / "ok.txt", "fine");
    // Makes "Escape/x" lead to the file above assets without any ".." in the path, so looking at
    // the text of the path is not enough.
    std::filesystem::create_directory_symlink(tmp.path(), Res() / "Escape");
    std::filesystem::create_symlink(tmp.assets() / "x.txt", Res() / "Texts" / "link.txt");

    const char* cases[] = {
        "../x",
        "/etc/passwd",
        "Texts/../../x",
        "Texts/../ok",  // stays inside, but ".." is never accepted
        "..",
        "../Resources/Texts/ok",
        "Escape/x",    // a folder link that points out
        "Texts/link",  // a file link that points out
        "",
    };
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        // A capture per case, so the count below starts from zero.
        test::LogCapture caseLog;
        caseLog.ExpectError("Resources: refused");
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        ASSERT_EQ(caseLog.Count(engine::LogLevel::Error), 1);
        // The quotes are part of the search, so even the empty path is checked: the message must
        // contain "".
        EXPECT_NE(caseLog.records()[0].message.find(std::string("\"") + path + "\""), std::string::npos)
            << caseLog.records()[0].message;
    }
    // A refusal does not affect later lookups.
    EXPECT_EQ(Resources::LoadText("Texts/ok"), "fine");
}

TEST_F(ResourcesTest, LinksThatStayInsideTheFolderAreFollowed) {
    TempFolder::Write(Res() / "Texts" / "menu_en.json", "english");
    // The link holds an absolute path, yet it is followed because it ends inside the folder.
    std::filesystem::create_symlink(Res() / "Texts" / "menu_en.json", Res() / "Texts" / "menu_default.json");
    EXPECT_EQ(Resources::LoadText("Texts/menu_default"), "english");
}
