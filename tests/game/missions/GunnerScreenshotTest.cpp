// The gunner display as the headless run draws it at full HD, read back by pixel probes: the
// rocket slot chosen, its heavy rocket (an eight-second cooldown) fired by a click on the
// secondary button. Before the shot the button shows its own colour all round; half-way
// through the cooldown the dark sector covers the left half of the button (it shrinks from the
// top, counter-clockwise), the right half keeps the button's colour, the label's ink shows the
// seconds left, and the rocket crosshair's colour sits at the centre of the screen.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    /// The pixel at (x, y) from the bottom left, as the display's layout counts.
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgb[static_cast<size_t>(((h - 1 - y) * w + x) * 3)];
        return {p[0], p[1], p[2]};
    }
    /// Near-white pixels in the square of half-side `r` about (x, y).
    int Ink(int x, int y, int r) const {
        int n = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i) {
                const Rgb c = At(i, j);
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }
};

Picture Shot(int frames) {
    test::TempFolder folder;
    const fs::path source = GUNWARD_SOURCE_DIR;
    const fs::path shot = folder.path() / "shot.png";
    const test::GameRun run = test::RunGame(
        source, {"--headless", "--scene", "mission_01", "--size", "1920x1080", "--frames", std::to_string(frames),
                 "--input", (source / "tests/scripts/mission_01_gunner_cooldown.json").string(), "--screenshot",
                 shot.string(), "--data-dir", folder.data().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &p.w, &p.h, &channels, 3);
    EXPECT_TRUE(pixels) << "no readable PNG: " << run.output;
    if (pixels) {
        p.rgb.assign(pixels, pixels + static_cast<size_t>(p.w * p.h * 3));
        stbi_image_free(pixels);
    }
    return p;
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
    const Rgb beforeLeft = before.At(kButtonX - kProbe, kButtonY), beforeRight = before.At(kButtonX + kProbe, kButtonY);
    EXPECT_TRUE(Blue(beforeLeft) && Blue(beforeRight))
        << "no fill before firing: " << beforeLeft.r << "," << beforeLeft.g << "," << beforeLeft.b;

    const Picture half = Shot(361 + 240);
    ASSERT_EQ(half.w, 1920);
    const Rgb left = half.At(kButtonX - kProbe, kButtonY), right = half.At(kButtonX + kProbe, kButtonY);
    EXPECT_TRUE(Dark(left)) << "the sector left of the centre: " << left.r << "," << left.g << "," << left.b;
    EXPECT_TRUE(Blue(right)) << "the button's colour right of it: " << right.r << "," << right.g << "," << right.b;
    EXPECT_GT(half.Ink(kButtonX, kButtonY, 16), 20) << "the label's seconds";
    const Rgb centre = half.At(960, 540);
    EXPECT_TRUE(centre.r > 200 && centre.g > 140 && centre.g < 230 && centre.b < 110)
        << "the rocket crosshair's centre: " << centre.r << "," << centre.g << "," << centre.b;
}

}  // namespace
