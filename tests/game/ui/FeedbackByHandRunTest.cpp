// The options page's Feedback and Privacy buttons clicked with the mouse where they are drawn,
// in a headless run: the mail is composed but nothing opens without a window, and the privacy
// page, unset in the shipped settings, only warns.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FeedbackByHand, TheOptionsPagesButtonsAreDrawnAndClickedByTheMouse) {
    test::TempFolder folder;
    const fs::path source = GUNWARD_SOURCE_DIR;
    const fs::path shot = folder.path() / "options.png";
    const test::GameRun run = test::RunGame(
        source,
        {"--headless", "--frames", "180", "--data-dir", folder.data().string(), "--screenshot", shot.string(),
         "--input", (source / "tests/scripts/start_scene_feedback_privacy_by_hand.json").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Not opening 'mailto:support@gunward.example': no desktop in this run"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("body="), std::string::npos) << "the mail's body stays out of the log";
    EXPECT_NE(run.output.find("[warning] Failed to get data privacy url: no data privacy page is set"),
              std::string::npos)
        << run.output;

    // Both buttons yellow with their dark labels, on the page's dark panel below the cloud row.
    const test::Screenshot picture = test::Screenshot::Load(shot);
    ASSERT_EQ(picture.w, 1280) << run.output;
    for (int x : {900, 1030, 1075, 1205}) {
        const unsigned char* p = picture.At(x, 589);
        EXPECT_GT(p[0], 200) << x;
        EXPECT_GT(p[1], 150) << x;
        EXPECT_LT(p[2], 130) << x;  // yellow, a little paler under the pointer
    }
    for (int x : {963, 1139}) {
        bool dark = false;  // a stroke of the label
        for (int dx = -40; dx <= 40 && !dark; ++dx) dark = picture.At(x + dx, 589)[0] < 80;
        EXPECT_TRUE(dark) << x;
    }
    const unsigned char* gap = picture.At(1051, 589);
    EXPECT_LT(gap[0], 60) << "the panel between the buttons";
}

}  // namespace
