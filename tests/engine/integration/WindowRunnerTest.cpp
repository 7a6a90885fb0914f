// The runner with a window, without a display, and with screenshots: the built executable and
// scripts/play started as a player starts them.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using test::EnvChanges;
using test::RunGame;

// The variables that could lead SDL to a display or name a video driver carry no value here, so a
// test started from a desktop session still meets the no-display case.
const EnvChanges kNoDisplay{
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};

// Points the game at one X display. The Wayland and driver entries are left without a value so
// that a host session cannot win over DISPLAY, and SDL's dummy audio driver means no sound device
// is needed.
EnvChanges OnDisplay(const std::string& display) {
    return {{"DISPLAY", display},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"SDL_VIDEODRIVER", std::nullopt},
            {"SDL_AUDIODRIVER", "dummy"}};
}

// A plain substring search, so a test can quote just the telling part of a message: "expected WxH"
// also matches the longer text that gives the range.
bool Says(const test::GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

TEST(WindowRunner, HeadlessScreenshotIsAPictureOfTheAskedSize) {
    test::TempFolder folder;
    const fs::path shot = folder.path() / "shot.png";
    const auto run = RunGame(GUNWARD_SOURCE_DIR,
                             {"--headless", "--frames", "3", "--size", "320x180", "--screenshot",
                              shot.string(), "--data-dir", folder.data().string()},
                             kNoDisplay);
    // Fatal, because the rest of the test reads the file this run should have written.
    ASSERT_EQ(run.status, 0) << run.output;
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb convert to RGB whatever the file holds, so a pixel is three bytes in
    // the arithmetic below; channels still reports the file's own count.
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    // Must stop the test on null, since the buffer is read further down.
    ASSERT_TRUE(pixels) << "no readable PNG: " << run.output;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // The loading scene's sky, not a black picture.
    const unsigned char* top = pixels + (5 * 320 + 5) * 3;
    // The pointer stands at row 5, column 5: (5 * 320 + 5) * 3 = byte 4815. Index 2 is that
    // pixel's blue.
    EXPECT_GT(top[2], 100);
    stbi_image_free(pixels);
}

TEST(WindowRunner, WithoutADisplayAWindowRunSaysSoAndExitsTwo) {
    test::TempFolder folder;
    const auto run =
        RunGame(GUNWARD_SOURCE_DIR, {"--frames", "3", "--data-dir", folder.data().string()}, kNoDisplay);
    // Status 2 is also what refused options give below; a screenshot that cannot be written gives
    // 1.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_TRUE(Says(run, "cannot open a window; run with --headless")) << run.output;
}

// Each row adds its arguments to a short headless run and names the exit status and message to
// expect. "0x10" has the right form but a zero side, while "640" and "640x480x2" have the wrong
// number of sides.
TEST(WindowRunner, WrongSizesAndScreenshotFilesAreRefused) {
    test::TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"--size", "0x10"}, 2, "expected WxH, each side 1 to 16384"},
        {{"--size", "640"}, 2, "expected WxH"},
        {{"--size", "640x480x2"}, 2, "expected WxH"},
        {{"--screenshot"}, 2, "option '--screenshot' needs a file name"},
        {{"--screenshot", (folder.path() / "no/such/folder/x.png").string()},
         1,
         "cannot write the screenshot"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", folder.data().string()};
        // Added at the end on purpose: a lone --screenshot has to be the last argument, or the
        // next one would be taken as its file name.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunGame(GUNWARD_SOURCE_DIR, args, kNoDisplay);
        EXPECT_EQ(run.status, c.status) << c.args[0] << "\n" << run.output;
        EXPECT_TRUE(Says(run, c.says)) << c.says << "\n" << run.output;
    }
}

TEST(WindowRunner, OnAnXDisplayTheGameOpensAWindowRunsAndCloses) {
    // Lives to the end of the test, so the display outlasts the game's whole run.
    test::Xvfb x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    test::TempFolder folder;
    const fs::path shot = folder.path() / "window.png";
    const auto run = RunGame(GUNWARD_SOURCE_DIR,
                             {"--frames", "20", "--size", "400x300", "--screenshot", shot.string(),
                              "--data-dir", folder.data().string()},
                             OnDisplay(x.display()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Says(run, "Ran 20 frames")) << run.output;
    int w = 0, h = 0, channels = 0;
    // Reads the size from the PNG header without decoding pixels, so there is no buffer to free.
    EXPECT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels)) << run.output;
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
}

TEST(WindowRunner, PlayScriptUsesTheDisplayAndFallsBackToHeadlessWithoutOne) {
    const std::string play = std::string(GUNWARD_SOURCE_DIR) + "/scripts/play";
    test::TempFolder folder;
    {
        // The inner scope ends this display before the second run, which must find none.
        test::Xvfb x;
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        const auto run = RunGame(GUNWARD_SOURCE_DIR, {"--frames", "10", "--data-dir", folder.data().string()},
                                 OnDisplay(x.display()), play);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(Says(run, "Ran 10 frames")) << run.output;
        // Exit status 0 and the frame count would hold for the headless fallback too; only the
        // missing notice shows that the display was used.
        EXPECT_FALSE(Says(run, "running headless")) << run.output;
    }
    // The same arguments as before, so the environment alone makes the script choose headless.
    const auto run = RunGame(GUNWARD_SOURCE_DIR, {"--frames", "10", "--data-dir", folder.data().string()},
                             kNoDisplay, play);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Says(run, "scripts/play: no display found, running headless")) << run.output;
    EXPECT_TRUE(Says(run, "Ran 10 frames")) << run.output;
}

}  // namespace
