// The debug menu in the built game, as a developer meets it: F1 shows it over the campaign
// map, and a click on its "Low" quality button marks that level in its place of "Medium".

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/integration/Screenshot.h"

namespace {

const std::string kScript =
    std::string(GUNWARD_SOURCE_DIR) + "/tests/scripts/start_scene_debug_menu_low.json";

// ImGui's pressed blue, the toggled buttons' background.
bool Pressed(const test::Screenshot& s, int x, int y) {
    const unsigned char* c = s.At(x, y);
    return std::abs(c[0] - 15) <= 25 && std::abs(c[1] - 135) <= 25 && std::abs(c[2] - 250) <= 25;
}

TEST(DebugMenuRun, F1ShowsTheMenuAndAClickMarksTheQualityLevel) {
    // At 960 x 540 each button is 88 x 19 pixels, the first at (14, 64) from the top left and
    // one every 27 pixels down: "Low", "Medium", "High". Probed left of the labels.
    const std::vector<std::string> args{"--headless", "--developer", "--frames", "120", "--size", "960x540"};
    std::vector<std::string> shown = args;
    shown.insert(shown.end(), {"--input", kScript});
    const test::Screenshot before = test::ShootGame(shown);
    ASSERT_EQ(before.w, 960);
    EXPECT_FALSE(Pressed(before, 20, 73)) << "Low";
    EXPECT_TRUE(Pressed(before, 20, 100)) << "Medium: the options' default post-processing";

    shown[3] = "240";  // past the click
    const test::Screenshot after = test::ShootGame(shown);
    ASSERT_EQ(after.w, 960);
    EXPECT_TRUE(Pressed(after, 20, 73)) << "Low";
    EXPECT_FALSE(Pressed(after, 20, 100)) << "Medium";
}

}  // namespace
