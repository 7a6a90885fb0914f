// The gunner display as the headless run draws it at full HD, read back by pixel probes: the
// rocket slot chosen, its heavy rocket (an eight-second cooldown) fired by a click on the
// secondary button. Before the shot the button shows its own colour all round; half-way
// through the cooldown the dark sector covers the left half of the button (it shrinks from the
// top, counter-clockwise), the right half keeps the button's colour, the label's ink shows the
// seconds left, and the rocket crosshair's colour sits at the centre of the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/integration/Screenshot.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture : test::Screenshot {
    /// The pixel at (x, y) from the bottom left, as the display's layout counts.
    Rgb Up(int x, int y) const {
        const unsigned char* p = At(x, h - 1 - y);
        return {p[0], p[1], p[2]};
    }
    /// Near-white pixels in the square of half-side `r` about (x, y).
    int Ink(int x, int y, int r) const {
        int n = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i) {
                const Rgb c = Up(i, j);
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }
};

Picture Shot(int frames) {
    const fs::path source = GUNWARD_SOURCE_DIR;
    return {test::ShootGame({"--headless", "--scene", "mission_01", "--size", "1920x1080", "--frames",
                             std::to_string(frames), "--input",
                             (source / "tests/scripts/mission_01_gunner_cooldown.json").string()})};
}

// The secondary fire button: anchored bottom right, 160 px across, centred 440 px from the
// right edge and 110 px up.
constexpr int kButtonX = 1920 - 440, kButtonY = 110, kProbe = 45;

bool Blue(const Rgb& c) {
    return c.b > 150 && c.b > c.r + 60;
}
bool Dark(const Rgb& c) {
    return c.r < 90 && c.g < 110 && c.b < 130;
}

TEST(GunnerScreenshot, HalfwayThroughALongCooldownTheSectorCoversTheLeftHalfOfTheButton) {
    const Picture before = Shot(355);
    ASSERT_EQ(before.w, 1920);
    const Rgb beforeLeft = before.Up(kButtonX - kProbe, kButtonY), beforeRight = before.Up(kButtonX + kProbe, kButtonY);
    EXPECT_TRUE(Blue(beforeLeft) && Blue(beforeRight))
        << "no fill before firing: " << beforeLeft.r << "," << beforeLeft.g << "," << beforeLeft.b;

    const Picture half = Shot(361 + 240);
    ASSERT_EQ(half.w, 1920);
    const Rgb left = half.Up(kButtonX - kProbe, kButtonY), right = half.Up(kButtonX + kProbe, kButtonY);
    EXPECT_TRUE(Dark(left)) << "the sector left of the centre: " << left.r << "," << left.g << "," << left.b;
    EXPECT_TRUE(Blue(right)) << "the button's colour right of it: " << right.r << "," << right.g << "," << right.b;
    EXPECT_GT(half.Ink(kButtonX, kButtonY, 16), 20) << "the label's seconds";
    const Rgb centre = half.Up(960, 540);
    EXPECT_TRUE(centre.r > 200 && centre.g > 140 && centre.g < 230 && centre.b < 110)
        << "the rocket crosshair's centre: " << centre.r << "," << centre.g << "," << centre.b;
}

}  // namespace
