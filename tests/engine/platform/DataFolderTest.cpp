/*
 * Checks that DataFolder creates its folder when asked and turns only plain file names into paths
 * inside it. The static calls take no path, so each test needs a live TempFolder, whose data() is
 * where they must resolve. A refused name shows up twice, as nullopt and as one logged error.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

using engine::DataFolder;
using test::TempFolder;

TEST(DataFolder, EnsureCreatesTheFolderAndFileJoinsPlainNames) {
    test::LogCapture log;
    TempFolder tmp;
    EXPECT_FALSE(std::filesystem::exists(tmp.data()));
    ASSERT_TRUE(DataFolder::Ensure().ok());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.data()));
    EXPECT_TRUE(DataFolder::Ensure().ok());
    EXPECT_EQ(DataFolder::File("savedGame.pp"), tmp.data() / "savedGame.pp");
    // Two leading dots do not make a name refused; only the exact names "." and ".." are in the
    // refused list below.
    EXPECT_EQ(DataFolder::File("..hidden"), tmp.data() / "..hidden");
}

TEST(DataFolder, EnsureFailsWhenAFileIsInTheWay) {
    test::LogCapture log;
    TempFolder tmp;
    TempFolder::Write(tmp.data(), "x");
    auto result = DataFolder::Ensure();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(tmp.data().string()), std::string::npos) << result.error();
}

TEST(DataFolder, NamesThatAreNotPlainFileNamesAreRefused) {
    TempFolder tmp;
    // The explicit length 3 keeps the NUL byte inside the last name; built from the bare literal,
    // the view would end after "a", which is a plain name.
    for (std::string_view name :
         {std::string_view(""), std::string_view("."), std::string_view(".."), std::string_view("../x"),
          std::string_view("/etc/passwd"), std::string_view("a/b"), std::string_view("a\0b", 3)}) {
        test::LogCapture log;
        log.ExpectError("DataFolder: refused");
        EXPECT_EQ(DataFolder::File(name), std::nullopt);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}
