/*
 * Runs the file helpers on real files inside a TempFolder and inspects the disk afterwards. Setup
 * and inspection go through TempFolder::Write, Read and List, so a fault in the helper under test
 * cannot hide itself. The helpers report through a result: ok() comes first, value() is used on
 * success, error() must name the path concerned, and notFound() separates an absent file from
 * other failures.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/platform/TempFolder.h"

using engine::KeepAside;
using engine::ReadFile;
using engine::ReadTextFile;
using engine::WriteFileAtomic;
using test::TempFolder;

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    auto file = tmp.path() / "savedGame.pp";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("first, a longer text")).ok());
    // The second text is shorter than the first, so a write that reused the old file without
    // truncating it would leave a tail and fail the comparison below.
    auto second = WriteFileAtomic(file, std::string_view("second"));
    ASSERT_TRUE(second.ok()) << second.error();

    EXPECT_EQ(TempFolder::Read(file), "second");
    EXPECT_EQ(TempFolder::List(tmp.path()), std::vector<std::string>{"savedGame.pp"});
}

TEST(Files, AtomicWriteCreatesMissingFoldersAndKeepsBinaryBytes) {
    TempFolder tmp;
    auto file = tmp.path() / "a" / "b" / "blob.bin";
    // NUL, line feed and carriage return are the bytes that C-string or text-mode handling would
    // cut or translate.
    engine::Bytes bytes = {0x00, 0xff, 0x0a, 0x0d, 0x00, 0x7f};
    ASSERT_TRUE(WriteFileAtomic(file, bytes).ok());

    auto read = ReadFile(file);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), bytes);
    // Empty content is a valid write: it replaces the six bytes with an empty file, which reads
    // back as a success and not as a missing file.
    EXPECT_TRUE(WriteFileAtomic(file, engine::Bytes{}).ok());
    EXPECT_EQ(ReadFile(file).value(), engine::Bytes{});
}

TEST(Files, FailedWriteKeepsTheOldFileAndReportsTheTarget) {
    TempFolder tmp;
    // A folder where the file should be: the rename fails after the temporary file is written.
    auto target = tmp.path() / "occupied";
    std::filesystem::create_directories(target / "inside");
    auto result = WriteFileAtomic(target, std::string_view("x"));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("occupied"), std::string::npos) << result.error();
    // The listing holds only the folder, so the temporary file must also be removed when the
    // rename fails.
    EXPECT_EQ(TempFolder::List(tmp.path()), std::vector<std::string>{"occupied"});
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));

    // A file where the folder should be.
    TempFolder::Write(tmp.path() / "plain", "keep");
    auto blocked = WriteFileAtomic(tmp.path() / "plain" / "child.txt", std::string_view("x"));
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(TempFolder::Read(tmp.path() / "plain"), "keep");
}

TEST(Files, ReadReportsMissingFilesAndFolders) {
    TempFolder tmp;
    auto missing = ReadFile(tmp.path() / "nope");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.notFound());
    EXPECT_NE(missing.error().find("nope"), std::string::npos);

    auto folder = ReadTextFile(tmp.path());
    EXPECT_FALSE(folder.ok());
    // The folder exists, so the failure must not look like absence; a caller that treats
    // notFound() as "nothing there yet" would otherwise go on.
    EXPECT_FALSE(folder.notFound());

    TempFolder::Write(tmp.path() / "t.txt", "line\r\nnext");
    EXPECT_EQ(ReadTextFile(tmp.path() / "t.txt").value(), "line\r\nnext");
}

TEST(Files, KeepAsideUsesAFreshNameAndNeverOverwrites) {
    TempFolder tmp;
    auto file = tmp.path() / "prefs.json";
    // Suffix 1 is already taken, so the first call below must settle on 2 and the next one on 3.
    TempFolder::Write(tmp.path() / "prefs.json.corrupt-1", "older copy");
    TempFolder::Write(file, "{broken");

    auto aside = KeepAside(file);
    ASSERT_TRUE(aside.ok()) << aside.error();
    EXPECT_EQ(aside.value(), tmp.path() / "prefs.json.corrupt-2");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(TempFolder::Read(aside.value()), "{broken");
    EXPECT_EQ(TempFolder::Read(tmp.path() / "prefs.json.corrupt-1"), "older copy");

    TempFolder::Write(file, "again");
    EXPECT_EQ(KeepAside(file).value(), tmp.path() / "prefs.json.corrupt-3");

    auto missing = KeepAside(tmp.path() / "nothing");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.notFound());
}

TEST(Files, OnlyRegularFilesAreReadWithoutBlockingAndUpToTheSizeCap) {
    TempFolder tmp;
    const auto pipe = tmp.path() / "pipe.json";
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
    // reader that did not check the kind of file would hang on either.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto zero = tmp.path() / "zero.json";
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& path : {pipe, zero}) {
        auto read = ReadTextFile(path);  // returns at once: nothing waits for a writer
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.error().find(path.string()), std::string::npos) << read.error();
        EXPECT_NE(read.error().find("not a regular file"), std::string::npos) << read.error();
    }

    const auto big = tmp.path() / "big.json";
    // One file of 101 bytes tests both sides of the cap: a limit of 100 refuses it and a limit of
    // 101 reads it, so the limit itself is still allowed.
    TempFolder::Write(big, std::string(101, 'x'));
    auto capped = ReadTextFile(big, 100);
    EXPECT_FALSE(capped.ok());
    EXPECT_NE(capped.error().find("big.json"), std::string::npos) << capped.error();
    EXPECT_NE(capped.error().find("larger than the limit of 100 bytes"), std::string::npos) << capped.error();
    EXPECT_EQ(ReadTextFile(big, 101).value().size(), 101u);

    // A link to a regular file is read like the file.
    std::filesystem::create_symlink(big, tmp.path() / "link.json");
    EXPECT_TRUE(ReadTextFile(tmp.path() / "link.json").ok());
}
