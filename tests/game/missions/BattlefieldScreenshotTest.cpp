// The first mission's battlefield as the headless run draws it, read back by pixel probes: the
// strategic view of the preparation frames the headquarters, the three build pads under their
// markers and both spawner gates' mouths at 1280 x 720 and 1920 x 1080; in the gunner's first
// view the first hover car, red, passes in front of the gun.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "tests/engine/integration/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using Test = std::function<bool(const unsigned char*)>;

// The models' colours as lit: the headquarters' blue roof, the build pads' cyan, the gates'
// purple mouths and the basic hover car's red hull.
bool RoofBlue(const unsigned char* c) {
    return c[2] > 150 && c[2] > c[0] + 90 && c[2] > c[1] + 50;
}
bool PadCyan(const unsigned char* c) {
    return c[1] > 140 && c[2] > 150 && c[0] < 90;
}
bool MouthPurple(const unsigned char* c) {
    // Lit or in the frame's own shadow: red and blue well over green, near each other.
    return c[0] > c[1] + 25 && c[2] > c[1] + 20 && std::abs(c[0] - c[2]) < 50;
}
bool HullRed(const unsigned char* c) {
    return c[0] > 150 && c[1] < 90 && c[2] < 70;
}

/// Pixels passing `test` in the box given as fractions of the picture (y from the top).
int Count(const test::Screenshot& s, const Test& test, double x0, double x1, double y0, double y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * s.h); y < static_cast<int>(y1 * s.h); ++y)
        for (int x = static_cast<int>(x0 * s.w); x < static_cast<int>(x1 * s.w); ++x) n += test(s.At(x, y));
    return n;
}

TEST(BattlefieldScreenshot, ThePreparationFramesTheHeadquartersTheBuildPadsAndTheSpawnersMouths) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        const test::Screenshot s =
            test::ShootGame({"--headless", "--scene", "mission_01", "--size", size, "--frames", "60"});
        ASSERT_EQ(s.w, w);
        const double area = (w / 1280.0) * (h / 720.0);  // counts grow with the picture
        // The headquarters stands in the lower left, clear of the interface.
        EXPECT_GE(Count(s, RoofBlue, 0.2, 0.42, 0.6, 0.85), 2000 * area);
        // Each pad shows under its marker (markers at 345/272, 617/272 and 459/336 at 1280 x 720).
        const struct {
            const char* name;
            double x, y;
        } pads[] = {{"BuildPoint1", 360, 318}, {"BuildPoint2", 618, 318}, {"BuildPoint3", 470, 385}};
        for (const auto& p : pads) {
            const double fx = p.x / 1280.0, fy = p.y / 720.0;
            EXPECT_GE(Count(s, PadCyan, fx - 0.02, fx + 0.02, fy - 0.02, fy + 0.02), 100 * area) << p.name;
        }
        // Both gates' mouths at the top: the left one partly under its wave's preview marker.
        EXPECT_GE(Count(s, MouthPurple, 0.22, 0.32, 0.03, 0.12), 40 * area) << "SpawnerA";
        EXPECT_GE(Count(s, MouthPurple, 0.56, 0.65, 0.03, 0.12), 400 * area) << "SpawnerB";
    }
}

TEST(BattlefieldScreenshot, TheGunnersFirstViewLooksDownTheApproachAndTheFirstCarPassesInFront) {
    const fs::path script = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/mission_01_first_car.json";
    // The band about the crosshair, clear of the interface (the red fire button is below it).
    const test::Screenshot first =
        test::ShootGame({"--headless", "--scene", "mission_01", "--size", "1280x720", "--frames", "1800",
                         "--input", script.string()});
    ASSERT_EQ(first.w, 1280);
    EXPECT_GE(Count(first, HullRed, 0.25, 0.75, 0.45, 0.55), 150) << "the cars' hulls in front of the gun";
    EXPECT_GE(Count(first, HullRed, 0.47, 0.53, 0.47, 0.53), 20) << "the first one under the crosshair";
}

}  // namespace
