// The cameras' post effects as a person sees them at 1280 x 720 on the software rasterizer:
// the vignette darkens the corners, mission_02's warm strip grades its ground, and at the
// High option the headquarters' beacon glows beyond its own outline.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/controls/JoystickController.h"
#include "game/shell/Options.h"
#include "game/shell/TimeController.h"
#include "tests/game/ui/ShippedGameRun.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGamePicture.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::PostProcessing;

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    /// Channel `c` at (x, y) from the top left.
    int At(int x, int y, int c) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + c]; }
    /// The mean of channel `c` over a block from (x, y), `size` on a side.
    double Mean(int x, int y, int size, int c) const {
        double sum = 0.0;
        for (int j = y; j < y + size; ++j)
            for (int i = x; i < x + size; ++i) sum += At(i, j, c);
        return sum / (size * size);
    }
    double Grey(int x, int y, int size) const {
        return (Mean(x, y, size, 0) + Mean(x, y, size, 1) + Mean(x, y, size, 2)) / 3.0;
    }
    /// The mean grey of the ring of pixels between r and r + 1 around (cx, cy).
    double Ring(double cx, double cy, int r) const {
        double sum = 0.0;
        int n = 0;
        for (int y = static_cast<int>(cy) - r - 2; y <= static_cast<int>(cy) + r + 2; ++y)
            for (int x = static_cast<int>(cx) - r - 2; x <= static_cast<int>(cx) + r + 2; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d < r || d >= r + 1) continue;
                sum += (At(x, y, 0) + At(x, y, 1) + At(x, y, 2)) / 3.0;
                ++n;
            }
        return n ? sum / n : 0.0;
    }
};

class PostPicture : public test::ShippedGamePicture {
protected:
    /// The option set (it lands in the data folder's preferences), a few frames, the picture.
    Picture At(PostProcessing option, const char* name) {
        game::Options::SetPostProcessing(option);
        cw.tw().Frames(3);
        Picture p;
        Capture(name, p.rgba, p.w, p.h);
        return p;
    }
    const engine::Camera* WorldCamera() {
        const engine::Camera* first = nullptr;
        for (const engine::Camera* c : engine::RenderSystem::Of(cw.world()).cameras())
            if (c->isActiveAndEnabled() && (!first || c->depth < first->depth)) first = c;
        return first;
    }
};

TEST_F(PostPicture, MissionOnesCornersDarkenAtLowWhileItsCentreStays) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    cw.tw().Frames(40);
    const Picture off = At(PostProcessing::Off, "mission_01_off");
    const Picture low = At(PostProcessing::Low, "mission_01_low");
    constexpr int kBlock = 24;
    for (auto [x, y] :
         {std::pair{0, 0}, {1280 - kBlock, 0}, {0, 720 - kBlock}, {1280 - kBlock, 720 - kBlock}})
        EXPECT_LE(low.Grey(x, y, kBlock), off.Grey(x, y, kBlock) - 5.0) << "corner " << x << ", " << y;
    const int cx = 640 - kBlock / 2, cy = 360 - kBlock / 2;
    EXPECT_NEAR(low.Grey(cx, cy, kBlock), off.Grey(cx, cy, kBlock), 2.0) << "the centre";
}

TEST_F(PostPicture, MissionTwosWarmStripMakesTheGroundRedderAndLessBlue) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_02"));
    cw.tw().Frames(40);
    const Picture off = At(PostProcessing::Off, "mission_02_off");
    const Picture low = At(PostProcessing::Low, "mission_02_low");
    // The ground below the middle of the strategic view.
    const int x = 540, y = 420, size = 200;
    EXPECT_GT(low.Mean(x, y, size, 0), off.Mean(x, y, size, 0) + 3.0) << "redder";
    EXPECT_LT(low.Mean(x, y, size, 2), off.Mean(x, y, size, 2) - 3.0) << "less blue";
}

TEST_F(PostPicture, TheBeaconGlowsBeyondItsOutlineAtHighOnly) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_02"));
    cw.tw().Frames(40);
    engine::GameObject* beacon = engine::GameObject::Find("Beacon");
    ASSERT_TRUE(beacon);
    const engine::Camera* camera = WorldCamera();
    ASSERT_TRUE(camera);
    const engine::Vector3 centre = beacon->transform().position();
    const engine::Vector3 c = camera->WorldToScreenPoint(centre);
    ASSERT_GT(c.z, 0.0f) << "the beacon is in front of the camera";
    // Its outline: the projected 1 m radius, across the view.
    const engine::Vector3 side = camera->WorldToScreenPoint(centre + camera->transform().right() * 1.0f);
    const double blob = std::hypot(side.x - c.x, side.y - c.y);
    const double cx = c.x, cy = 720.0 - c.y;  // rows from the top
    ASSERT_TRUE(cx > 100 && cx < 1180 && cy > 100 && cy < 620) << cx << ", " << cy;
    ASSERT_GT(blob, 2.0);

    // The glow's reach: the first ring whose mean comes within 5 levels of the background.
    auto reach = [&](const Picture& p) {
        const int far = static_cast<int>(blob * 6 + 30);
        const double background = p.Ring(cx, cy, far);
        for (int r = 0; r < far; ++r)
            if (std::abs(p.Ring(cx, cy, r) - background) <= 5.0) return r;
        return far;
    };
    const int low = reach(At(PostProcessing::Low, "mission_02_beacon_low"));
    const int high = reach(At(PostProcessing::High, "mission_02_beacon_high"));
    EXPECT_LE(low, blob + 3.0) << "no glow at Low; the blob is " << blob << " px";
    EXPECT_GE(high, 2.0 * blob) << "a halo at High; the blob is " << blob << " px";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The map's menu opened and closed with the mouse: behind the open menu the picture blurs (the
// planet's rim beside the panel loses its sharp steps), at Off as at Low, and is sharp again
// once the menu is closed. The menu's panel shows the blur's backdrop: the planet's rim behind
// it blurred, less darkened than the picture beside the panel.
class MenuBlurPicture : public ::testing::TestWithParam<PostProcessing> {};

/// Horizontal neighbour-difference variance over the block's variance: small when blurred,
/// and kept by an even darkening of the backdrop.
double Grey(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return (p[0] + p[1] + p[2]) / 3.0;
}

/// The mean grey of a block, and its variance.
void Spread(const std::vector<uint8_t>& rgba, int w, int x0, int y0, int bw, int bh, double& mean,
            double& var) {
    double sum = 0, sum2 = 0;
    for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x) {
            const double g = Grey(rgba, w, x, y);
            sum += g;
            sum2 += g * g;
        }
    const double n = static_cast<double>(bw) * bh;
    mean = sum / n;
    var = sum2 / n - mean * mean;
}

double Sharpness(const std::vector<uint8_t>& rgba, int w, int x0, int y0, int bw, int bh) {
    auto grey = [&](int x, int y) { return Grey(rgba, w, x, y); };
    double sum = 0, sum2 = 0, dsum = 0, dsum2 = 0;
    int n = 0, dn = 0;
    for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x) {
            const double g = grey(x, y);
            sum += g;
            sum2 += g * g;
            ++n;
            if (x + 1 < x0 + bw) {
                const double d = grey(x + 1, y) - g;
                dsum += d;
                dsum2 += d * d;
                ++dn;
            }
        }
    const double var = sum2 / n - (sum / n) * (sum / n);
    const double dvar = dsum2 / dn - (dsum / dn) * (dsum / dn);
    return var > 1e-6 ? dvar / var : 0.0;
}

TEST_P(MenuBlurPicture, TheOpenMenusBackdropBlursAndClearsWhenClosed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string prefs =
        "{\"int\": {\"post_processing\": " + std::to_string(static_cast<int>(GetParam())) + "}}";
    ShippedGameRun run(fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/start_scene_menu_blur.json", prefs);
    ASSERT_EQ(game::Options::postProcessing(), GetParam()) << "the option read from the preferences";
    engine::PresenterOptions options;
    options.width = 1280;
    options.height = 720;
    options.visible = false;
    std::string error;
    auto presenter = engine::Presenter::Open(options, error);
    ASSERT_TRUE(presenter) << error;
    std::vector<uint8_t> rgba, closedPicture, openPicture;
    int w = 0, h = 0;
    // The planet's left rim beside the menu's panel (rows from the top; the panel spans
    // columns 160 to 480).
    auto shoot = [&](const char* name) {
        presenter->PumpEvents(run.cw.world());
        presenter->Draw(run.cw.world());
        presenter->ReadPixels(rgba, w, h);
        if (const char* folder = std::getenv("GUNWARD_TEST_PICTURES")) {
            std::string e;
            presenter->SaveScreenshot((fs::path(folder) / (std::string(name) + ".png")).string(), e);
        }
        return Sharpness(rgba, w, 60, 300, 90, 100);
    };
    ASSERT_TRUE(run.script);
    const int64_t booted = engine::Time::frameCount();
    auto until = [&](int64_t frame) {
        while (engine::Time::frameCount() < frame) {
            presenter->PumpEvents(run.cw.world());
            run.cw.tw().Frame();
        }
    };
    ASSERT_LT(booted, 95) << "the map is up before the script's first click";
    until(95);
    const double closed = shoot("menu_blur_before");
    closedPicture = rgba;
    until(190);
    const double open = shoot("menu_blur_open");
    openPicture = rgba;
    until(260);
    const double after = shoot("menu_blur_after");
    EXPECT_LE(open, closed * 0.5) << "blurred behind the open menu";
    EXPECT_GE(after, closed * 0.8) << "sharp again once it closed";

    // In the panel below its buttons, across the planet's lower rim: the backdrop shows the
    // planet (a spread of greys like the picture's), blurred. Right of the frame-time graph's
    // labels, which a development build draws at the lower left.
    const int px = 265, py = 470, pw = 115, ph = 120;
    double closedMean = 0, closedVar = 0, panelMean = 0, panelVar = 0;
    Spread(closedPicture, w, px, py, pw, ph, closedMean, closedVar);
    Spread(openPicture, w, px, py, pw, ph, panelMean, panelVar);
    EXPECT_GE(panelVar, 0.1 * closedVar) << "the planet's rim shows through the panel";
    EXPECT_LE(Sharpness(openPicture, w, px, py, pw, ph), 0.5 * Sharpness(closedPicture, w, px, py, pw, ph))
        << "blurred in the panel";
    // Across the panel's left edge, on the planet: brighter inside, where the backdrop is only
    // tinted, than outside, under the menu's darkening.
    double inside = 0, outside = 0, v = 0;
    Spread(openPicture, w, 165, 330, 30, 60, inside, v);
    Spread(openPicture, w, 125, 330, 30, 60, outside, v);
    EXPECT_GT(inside, outside * 1.3) << "the panel draws the backdrop";
}

INSTANTIATE_TEST_SUITE_P(Options, MenuBlurPicture,
                         ::testing::Values(PostProcessing::Off, PostProcessing::Low));

}  // namespace
}  // namespace test
