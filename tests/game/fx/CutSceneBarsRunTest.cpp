// The second mission's first cut scene as the built game draws it headless: during the shot's
// hold black bars cover the top and bottom 15 % of the picture over the composed scene, with
// the scene between them; before the wave and after the gunner view takes over there are no
// bars. The interface, hidden with its camera through the cut scene, leaves the bars whole and
// is back in the gunner view. The run logs no error and never finds the colour table cached
// twice.

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

struct Shot {
    test::Screenshot picture;
    std::string output;
};

Shot Play(int frames) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "shot.png";
    const test::GameRun run = test::RunGame(
        GUNWARD_SOURCE_DIR, {"--headless", "--scene", "mission_02", "--input",
                             "tests/scripts/mission_02_cinematic.json", "--frames", std::to_string(frames),
                             "--screenshot", file.string(), "--data-dir", folder.data().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("The LUT is already cached."), std::string::npos) << run.output;
    return {test::Screenshot::Load(file), run.output};
}

/// The share of the rows y0..y1 (from the top) whose pixels are all black.
double BlackRows(const test::Screenshot& p, int y0, int y1) {
    int black = 0;
    for (int y = y0; y < y1; ++y) {
        bool all = true;
        for (int x = 0; x < p.w && all; ++x) {
            const unsigned char* c = p.At(x, y);
            all = c[0] <= 2 && c[1] <= 2 && c[2] <= 2;
        }
        black += all;
    }
    return static_cast<double>(black) / (y1 - y0);
}

TEST(CutSceneBarsRun, TheHoldIsFramedByBlackBarsAndNoBarsShowBeforeOrAfter) {
    struct Case {
        int frames;
        bool bars;
        bool gunnerDisplay;
        const char* when;
    };
    const Case cases[] = {
        {40, false, false, "in the preparation"},
        {200, true, false, "early in the hold"},
        {340, true, false, "late in the hold"},
        {560, false, true, "in the gunner view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const Shot shot = Play(c.frames);
        const test::Screenshot& p = shot.picture;
        ASSERT_EQ(p.w, 1280);
        ASSERT_EQ(p.h, 720);
        const int bar = p.h * 15 / 100;  // 108 rows
        const double top = BlackRows(p, 0, bar - 2), bottom = BlackRows(p, p.h - bar + 2, p.h);
        const double middle = BlackRows(p, bar + 2, p.h - bar - 2);
        EXPECT_LT(middle, 0.05) << "the scene shows between the bars";
        if (c.bars) {
            EXPECT_EQ(top, 1.0) << "the top bar";
            EXPECT_EQ(bottom, 1.0) << "the bottom bar";
            EXPECT_LT(BlackRows(p, bar + 2, bar + 12), 0.5) << "the bar ends at 15 %";
        } else {
            EXPECT_LT(top, 0.5);
            EXPECT_LT(bottom, 0.5);
        }
        // The gunner display's red fire button at the bottom right: the interface camera is on
        // again once the cut scene is over.
        const unsigned char* fire = p.At(1146, 620);
        const bool red = fire[0] > 150 && fire[1] < 110 && fire[2] < 80;
        EXPECT_EQ(red, c.gunnerDisplay)
            << "the fire button " << int(fire[0]) << ", " << int(fire[1]) << ", " << int(fire[2]);
    }
}

}  // namespace
