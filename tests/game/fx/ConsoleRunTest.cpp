// The log console in the built game, as a developer meets it: the "`" key opens it over the
// campaign map, and a run without --developer has none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/DevelopmentBuild.h"
#include "tests/engine/integration/Screenshot.h"

namespace {

const std::string kScript = std::string(GUNWARD_SOURCE_DIR) + "/tests/scripts/start_scene_console_open.json";

// Pixels of the info rows' background (189, 229, 248), allowing for rounding in the blend.
int InfoRowPixels(const test::Screenshot& s) {
    int n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const unsigned char* c = s.At(x, y);
            n += std::abs(c[0] - 189) <= 2 && std::abs(c[1] - 229) <= 2 && std::abs(c[2] - 248) <= 2;
        }
    return n;
}

// The start button's gold: the map is drawn under the console.
bool AnyGold(const test::Screenshot& s) {
    for (int y = s.h / 2; y < s.h; ++y)
        for (int x = s.w / 2; x < s.w; ++x) {
            const unsigned char* c = s.At(x, y);
            if (c[0] > 200 && c[1] > 150 && c[2] < 90) return true;
        }
    return false;
}

TEST(ConsoleRun, TheBackquoteKeyOpensTheConsoleOverTheMapOnlyForADeveloper) {
    const std::vector<std::string> common{"--headless", "--input", kScript,  "--frames",
                                          "240",        "--size",  "960x540"};
    std::vector<std::string> developer = common;
    developer.push_back("--developer");
    const test::Screenshot open = test::ShootGame(developer);
    ASSERT_EQ(open.w, 960);
    EXPECT_GE(InfoRowPixels(open), 2000) << "the boot log's info rows";
    EXPECT_TRUE(AnyGold(open));

    // A development build has the tools without --developer: no player run to compare.
    if (engine::DevelopmentBuild::isDevelopmentCompiled()) return;
    const test::Screenshot player = test::ShootGame(common);
    ASSERT_EQ(player.w, 960);
    EXPECT_EQ(InfoRowPixels(player), 0);
    EXPECT_TRUE(AnyGold(player));
}

}  // namespace
