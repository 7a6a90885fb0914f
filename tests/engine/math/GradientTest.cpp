/*
 * Checks a gradient's colour at given times in blend and fixed mode, and with missing or unsorted
 * keys. Colour and alpha have key lists of their own with separate times, so most samples test two
 * independent lookups at once. Expected values are compared channel by channel through one helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Gradient.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

namespace {

struct Sample {
    float t;
    Color expected;
};

void ExpectSamples(const Gradient& g, const std::vector<Sample>& samples, const std::string& what) {
    for (const Sample& s : samples) {
        Color c = g.Evaluate(s.t);
        EXPECT_NEAR(c.r, s.expected.r, 1e-5f) << what << " at t=" << s.t;
        EXPECT_NEAR(c.g, s.expected.g, 1e-5f) << what << " at t=" << s.t;
        EXPECT_NEAR(c.b, s.expected.b, 1e-5f) << what << " at t=" << s.t;
        EXPECT_NEAR(c.a, s.expected.a, 1e-5f) << what << " at t=" << s.t;
    }
}

// Alpha keys hold the alpha first and then the time: 1 at 0.2, 0 at 0.6. Their times differ from
// the colour keys' on purpose, so that using one list's times for the other would fail.
Gradient ThreeKeys(GradientMode mode) {
    return Gradient({{Color::red, 0.0f}, {Color::green, 0.5f}, {Color::blue, 1.0f}},
                    {{1.0f, 0.2f}, {0.0f, 0.6f}}, mode);
}

TEST(Gradient, BlendIsPiecewiseLinearAndClampedAtTheEnds) {
    // At 0.25 the colour is halfway from red to green, while alpha has gone (0.25 - 0.2) / 0.4 =
    // 0.125 of its way down, giving 0.875. Outside 0.2 to 0.6 alpha keeps its nearest key's value.
    ExpectSamples(ThreeKeys(GradientMode::Blend),
                  {{-1, {1, 0, 0, 1}},
                   {0, {1, 0, 0, 1}},
                   {0.25f, {0.5f, 0.5f, 0, 0.875f}},
                   {0.5f, {0, 1, 0, 0.25f}},
                   {0.75f, {0, 0.5f, 0.5f, 0}},
                   {1, {0, 0, 1, 0}},
                   {2, {0, 0, 1, 0}}},
                  "blend");
}

TEST(Gradient, FixedTakesTheKeyAtOrAfterT) {
    // Time 0.5 lies on the green key and is still green; 0.51 already takes blue. Alpha follows
    // the same rule: 0.5 takes the key at 0.6, which is 0. Past the last key the last one stays.
    ExpectSamples(ThreeKeys(GradientMode::Fixed),
                  {{-1, {1, 0, 0, 1}},
                   {0, {1, 0, 0, 1}},
                   {0.1f, {0, 1, 0, 1}},
                   {0.5f, {0, 1, 0, 0}},
                   {0.51f, {0, 0, 1, 0}},
                   {2, {0, 0, 1, 0}}},
                  "fixed");
}

TEST(Gradient, MissingKeysAndUnsortedKeys) {
    ExpectSamples(Gradient(), {{0, Color::white}, {0.7f, Color::white}}, "no keys: opaque white");
    Gradient onlyColour;
    // The key colour's own alpha of 0 must not leak through: alpha comes from the alpha keys, and
    // with none it is 1.
    onlyColour.colorKeys = {{Color(0.2f, 0.4f, 0.6f, 0.0f), 0.3f}};
    ExpectSamples(onlyColour, {{0, {0.2f, 0.4f, 0.6f, 1}}, {1, {0.2f, 0.4f, 0.6f, 1}}},
                  "one colour key, alpha from the (missing) alpha keys");

    // Written straight into the members in any order, as a loader might.
    Gradient g;
    g.colorKeys = {{Color::white, 1.0f}, {Color::black, 0.0f}};
    g.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    // Evaluates correctly without a sort: a quarter of the way from black to white, with alpha 1 -
    // 0.25 = 0.75.
    ExpectSamples(g, {{0.25f, {0.25f, 0.25f, 0.25f, 0.75f}}}, "unsorted members");
    // The gradient is handed its own lists, so SetKeys has to cope with arguments that are the
    // very members it sets.
    g.SetKeys(g.colorKeys, g.alphaKeys);
    EXPECT_EQ(g.colorKeys[0].time, 0.0f) << "SetKeys sorts";
    EXPECT_EQ(g.alphaKeys[0].alpha, 1.0f);
}

}  // namespace
