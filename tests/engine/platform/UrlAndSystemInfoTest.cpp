// Addresses handed to the desktop: their escaping, which schemes open, and a run without a
// desktop; the log file that appends and moves aside; what the machine says of itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/SystemInfo.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

using engine::Application;
using engine::LogLevel;

namespace {

TEST(Url, EscapingKeepsOnlyUnreservedCharacters) {
    const struct {
        std::string text, escaped;
    } cases[] = {
        {"Feedback/Bug Report", "Feedback%2FBug%20Report"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a&b=c?d#e%f+g", "a%26b%3Dc%3Fd%23e%25f%2Bg"},
        {"\xC3\xA9\r\n\x01", "%C3%A9%0D%0A%01"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::EscapeURL(c.text), c.escaped) << c.text;
}

TEST(Url, OnlyWebAndMailAddressesOpenAndAHeadlessRunOpensNothing) {
    test::LogCapture log;
    std::vector<std::string> opened;
    Application::SetPlatformURLOpener([&](const std::string& a) { opened.push_back(a); });
    for (const char* a : {"https://gunward.example/x", "HTTP://gunward.example", "mailto:a@b.c?subject=x"})
        EXPECT_TRUE(Application::OpenURL(a)) << a;
    for (const char* a :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "mailto:a@b\n", "https://", ""})
        EXPECT_FALSE(Application::OpenURL(a)) << a;
    EXPECT_EQ(opened.size(), 3u);

    // Without a presenter nothing opens, and the log keeps the mail's body to itself.
    Application::SetPlatformURLOpener(nullptr);
    EXPECT_FALSE(Application::OpenURL("mailto:a@b.c?body=private%20words"));
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Not opening 'mailto:a@b.c'"));
    for (const auto& r : log.records()) EXPECT_EQ(r.message.find("private"), std::string::npos) << r.message;
}

TEST(AppendFile, AppendsMovesAsidePastTheLimitAndRefusesWhatIsNotAFile) {
    test::TempFolder folder;
    namespace fs = std::filesystem;
    const fs::path file = folder.path() / "events.log";
    ASSERT_TRUE(engine::AppendFile(file, "one\n", 10).ok());
    ASSERT_TRUE(engine::AppendFile(file, "two\n", 10).ok());
    EXPECT_EQ(test::TempFolder::Read(file), "one\ntwo\n");
    // 8 + 4 > 10: the old lines move aside whole, and a second time replace the older ones.
    ASSERT_TRUE(engine::AppendFile(file, "six\n", 10).ok());
    EXPECT_EQ(test::TempFolder::Read(file), "six\n");
    EXPECT_EQ(test::TempFolder::Read(folder.path() / "events.log.1"), "one\ntwo\n");
    ASSERT_TRUE(engine::AppendFile(file, "seven..\n", 10).ok());
    EXPECT_EQ(test::TempFolder::Read(folder.path() / "events.log.1"), "six\n");

    const fs::path target = folder.path() / "elsewhere";
    test::TempFolder::Write(target, "keep");
    fs::create_symlink(target, folder.path() / "link.log");
    const auto linked = engine::AppendFile(folder.path() / "link.log", "x\n");
    EXPECT_FALSE(linked.ok());
    EXPECT_NE(linked.error().find("not a regular file"), std::string::npos) << linked.error();
    EXPECT_EQ(test::TempFolder::Read(target), "keep");
    EXPECT_FALSE(engine::AppendFile(folder.path(), "x\n").ok());
}

TEST(SystemInfo, TheMachineAndTheHeapAreReportedAndTheGraphicsOnlyWithAPresenter) {
    using engine::SystemInfo;
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_GT(SystemInfo::usedProcessMemory(), 0);
#if !defined(__has_feature) || !__has_feature(address_sanitizer)
    // The C library's allocator reports its heap; the address sanitizer's own one reports none.
    EXPECT_GT(SystemInfo::usedHeapSize(), 0);
    EXPECT_GT(SystemInfo::reservedHeapSize(), 0);
#endif
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), "Null");
    SystemInfo::SetGraphicsDevice("Vendor", "Renderer", 0);
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), "OpenGLCore");
    SystemInfo::SetGraphicsDevice({}, {}, 0);
}

}  // namespace
