/*
 * Checks float colours and their 8-bit counterparts: arithmetic, blending, HSV and gamma
 * conversion, and rounding from one type to the other. Conversions are run in both directions
 * where possible, so that an error in one half shows up in the round trip. Comparisons use either
 * the types' own equality, which is approximate for the float colour, or a helper with a chosen
 * tolerance and a case name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"

using engine::Color;
using engine::Color32;

namespace {

// Alpha is checked like the other channels. The default tolerance leaves room for expected values
// written to five decimals, such as 0.21404.
void ExpectColorNear(const Color& actual, const Color& expected, const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tol) << what;
    EXPECT_NEAR(actual.g, expected.g, tol) << what;
    EXPECT_NEAR(actual.b, expected.b, tol) << what;
    EXPECT_NEAR(actual.a, expected.a, tol) << what;
}

TEST(Color, DefaultsConstantsAndArithmetic) {
    Color d;
    EXPECT_EQ(d.r, 0.0f);
    EXPECT_EQ(d.a, 1.0f) << "a default colour is opaque black";
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::gray, Color::grey);
    // Alpha takes part in the arithmetic and nothing is clamped: two opaque colours add up to
    // alpha 2, and subtracting them gives alpha 0.
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(0.5f * Color::white, Color::white * 0.5f);
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 4, 0.5f), Color(0.25f, 0.5f, 1, 0.5f));
    EXPECT_EQ(Color(1, 1, 1, 1) / 4.0f, Color(0.25f, 0.25f, 0.25f, 0.25f));
    // Together with the next line this brackets the margin: a difference of 1e-6 in a channel is
    // equal, 1e-4 is not.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), Color(0.5f + 1e-6f, 0.5f, 0.5f)) << "equality is approximate";
    EXPECT_NE(Color(0.5f, 0.5f, 0.5f), Color(0.5f + 1e-4f, 0.5f, 0.5f));
    EXPECT_EQ(Color(0.1f, 0.7f, 0.3f, 5.0f).maxColorComponent(), 0.7f) << "alpha is not a colour component";
    EXPECT_EQ(Color(Color::cyan.ToVector4()), Color::cyan);
}

TEST(Color, LerpClampsUnlessUnclamped) {
    Color a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
    ExpectColorNear(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f), "half way");
    ExpectColorNear(Color::Lerp(a, b, 2.0f), b, "clamped above");
    ExpectColorNear(Color::Lerp(a, b, -1.0f), a, "clamped below");
    ExpectColorNear(Color::LerpUnclamped(a, b, 2.0f), Color(2, 1, 0.5f, 2), "unclamped");
}

TEST(Color, HsvConversionBothWays) {
    // Hue is a fraction of a full turn, not degrees.
    struct H {
        Color rgb;
        float h, s, v;
    };
    // Orange sits at 30 degrees, 30 / 360 = 1/12. Red with half blue is 30 degrees before red,
    // which must wrap to 11/12 rather than come out as -1/12. Grey and black have no hue, and
    // black has no saturation either; both must give 0 instead of dividing by zero.
    for (const H& c : std::vector<H>{{Color::red, 0, 1, 1},
                                     {Color::green, 1.0f / 3, 1, 1},
                                     {Color::blue, 2.0f / 3, 1, 1},
                                     {Color(1, 0.5f, 0), 1.0f / 12, 1, 1},
                                     {Color(1, 0, 0.5f), 11.0f / 12, 1, 1},
                                     {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
                                     {Color::gray, 0, 0, 0.5f},
                                     {Color::black, 0, 0, 0}}) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, "back to RGB");
    }
    // A whole turn is red again, the same as hue 0.
    ExpectColorNear(Color::HSVToRGB(1.0f, 1, 1), Color::red, "hue wraps");
    ExpectColorNear(Color::HSVToRGB(0, 0, 2.0f), Color(2, 2, 2), "hdr keeps bright values");
    ExpectColorNear(Color::HSVToRGB(0, 0, 2.0f, false), Color::white, "without hdr clamped");
}

TEST(Color, GammaAndLinear) {
    // The sRGB curve gives ((0.5 + 0.055) / 1.055)^2.4 = 0.21404; alpha passes through untouched.
    ExpectColorNear(Color(0.5f, 0, 1, 0.5f).linear(), Color(0.21404f, 0, 1, 0.5f), "sRGB 0.5");
    // Chosen to reach both parts of the sRGB curve: 0.02 lies on the straight piece near black,
    // 0.3 and 0.8 on the power piece.
    Color c(0.02f, 0.3f, 0.8f, 0.7f);
    ExpectColorNear(c.linear().gamma(), c, "round trip");
    EXPECT_NEAR(Color(0.002f, 0, 0).gamma().r, 0.002f * 12.92f, 1e-6f) << "linear segment near black";
}

TEST(Color32, ConvertsRoundsAndClamps) {
    // Rounds to nearest rather than cutting off: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 =
    // 63.75 gives 64.
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 0.25f)), Color32(255, 128, 0, 64));
    // Out-of-range channels stop at 0 and 255, and 0.999 * 255 = 254.7 rounds up to 255.
    EXPECT_EQ(Color32(Color(2, -1, 0.999f, 1)), Color32(255, 0, 255, 255));
    EXPECT_EQ(Color32().a, 255);
    // Each byte value must survive the trip through float. Green runs the other way, so a mixed-up
    // channel would show.
    for (int i = 0; i < 256; ++i) {
        auto b = static_cast<uint8_t>(i);
        Color32 c(b, static_cast<uint8_t>(255 - i), b, b);
        ASSERT_EQ(Color32(c.ToColor()), c) << i;
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    // Blended channels are rounded as well: half of 255 is 127.5, giving 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 3.0f),
              Color32(255, 100, 10, 255));
    // Only t is unclamped. Red reaches 200 * 2 = 400 and must stop at 255, not wrap round to 144.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 100, 10, 255), 2.0f),
              Color32(255, 200, 20, 255));
}

}  // namespace
