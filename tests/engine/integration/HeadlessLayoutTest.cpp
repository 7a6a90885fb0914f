// A headless picture is the window's picture: the interface is laid out for the picture's own
// size, although the options' resolution sets another screen size as the game starts. Probed
// on the campaign map where a window draws its start button and its menu button, at the
// default size and at full HD.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/integration/Screenshot.h"

namespace {

struct Box {
    int x0, y0, x1, y1;  ///< pixels from the top left, inclusive
};

/// The share of the box's pixels that `is` holds for.
template <typename Is>
double Share(const test::Screenshot& s, Box b, Is is) {
    int n = 0, all = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x, ++all) {
            const unsigned char* c = s.At(x, y);
            n += is(c[0], c[1], c[2]);
        }
    return static_cast<double>(n) / all;
}

bool Gold(int r, int g, int b) {
    return r > 200 && g > 150 && b < 90;
}
bool White(int r, int g, int b) {
    return r > 215 && g > 215 && b > 215;
}

TEST(HeadlessLayout, TheMapIsLaidOutForThePicturesOwnSize) {
    struct Case {
        std::vector<std::string> size;  // none: the default
        int w, h;
        Box start;       // inside the start button
        Box belowStart;  // under it: the overview panel
        Box menuBar;     // the menu button's top bar
    };
    const Case cases[] = {
        {{}, 1280, 720, {860, 635, 1075, 672}, {860, 690, 1075, 698}, {35, 33, 58, 36}},
        {{"--size", "1920x1080"},
         1920,
         1080,
         {1290, 952, 1612, 1008},
         {1290, 1035, 1612, 1047},
         {52, 50, 88, 53}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::vector<std::string> args{"--headless", "--frames", "100"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const test::Screenshot map = test::ShootGame(args);
        ASSERT_EQ(map.w, c.w);
        ASSERT_EQ(map.h, c.h);
        EXPECT_GT(Share(map, c.start, Gold), 0.8) << "the start button";
        EXPECT_LT(Share(map, c.belowStart, Gold), 0.05) << "the button ends where a window's does";
        EXPECT_GT(Share(map, c.menuBar, White), 0.6) << "the menu button in the top left corner";
    }
}

}  // namespace
