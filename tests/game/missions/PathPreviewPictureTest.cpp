// The shipped first mission drawn at 1280 x 720 while the player prepares (frame 30): along
// path A's line, projected by the camera that draws it, the picture is the ground tinted by
// path A's colour at the line's alpha; without the line the same pixels are the bare ground.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/MissionController.h"
#include "game/missions/NavigationPathsVisualizer.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

class PathPreviewPicture : public ::testing::Test {
protected:
    PathPreviewPicture() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    ~PathPreviewPicture() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    void Open() {
        engine::PresenterOptions options;
        options.width = 1280;
        options.height = 720;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        presenter->PumpEvents(cw.world());
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            presenter->PumpEvents(cw.world());
            cw.tw().Frame();
        }
    }
    std::vector<uint8_t> Picture() {
        presenter->Draw(cw.world());
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        presenter->ReadPixels(pixels, w, h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        return pixels;
    }
    /// The pixel at a screen point (origin bottom left, as the camera projects; the rows read
    /// back run from the top).
    static Rgb At(const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t i = (static_cast<size_t>(719 - y) * 1280u + static_cast<size_t>(x)) * 4;
        return {float(pixels[i]), float(pixels[i + 1]), float(pixels[i + 2])};
    }

    test::ContentWorld cw;
    std::unique_ptr<engine::Presenter> presenter;
};

TEST_F(PathPreviewPicture, PathAsColourLiesOnItsProjectedLineAtFrame30) {
    Open();
    Frames(30);
    NavigationPathsVisualizer* visualizer = NavigationPathsVisualizer::instance.get();
    ASSERT_NE(visualizer, nullptr);
    ASSERT_FALSE(visualizer->visualizations().empty()) << "wave 1 previews its path";
    const auto& pathA = visualizer->visualizations().front();
    engine::LineRenderer* line = pathA.lineRenderer.get();
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->positions.size(), 11u) << "a rounded path from SpawnerA through its waypoints";
    EXPECT_NEAR(line->startColor.a, 0.25f, 1e-6f);
    CameraNavigator* navigator = CameraNavigator::instance.get();
    ASSERT_NE(navigator, nullptr);
    engine::Camera* camera = navigator->currentCamera();
    ASSERT_NE(camera, nullptr);

    const std::vector<uint8_t> with = Picture();
    visualizer->Hide();
    const std::vector<uint8_t> without = Picture();
    visualizer->Show();
    if (const char* keep = std::getenv("GUNWARD_KEEP_PICTURE")) {
        stbi_write_png(keep, 1280, 720, 4, with.data(), 1280 * 4);
    }

    // Samples along the line's middle, inside the picture and in front of the camera. Where the
    // line shows (not under a marker or a panel), it is path A's colour blended over the bare
    // ground at the line's alpha.
    const engine::Color colour = line->startColor;
    int samples = 0, shown = 0, tinted = 0;
    for (size_t i = 0; i + 1 < line->positions.size(); ++i)
        for (int k = 0; k < 8; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / 8.0f;
            const engine::Vector3 p = line->positions[i] + (line->positions[i + 1] - line->positions[i]) * t;
            const engine::Vector3 s = camera->WorldToScreenPoint(p);
            const int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
            if (s.z <= 0.0f || x < 2 || y < 2 || x > 1277 || y > 717) continue;
            ++samples;
            const Rgb bare = At(without, x, y), drawn = At(with, x, y);
            if (std::abs(drawn.r - bare.r) + std::abs(drawn.g - bare.g) + std::abs(drawn.b - bare.b) < 3.0f)
                continue;
            ++shown;
            // The change from the bare ground runs toward path A's colour, by at most the line's
            // alpha (less where the thin line covers the pixel only in part), and nowhere else.
            const Rgb toward{255.0f * colour.r - bare.r, 255.0f * colour.g - bare.g,
                             255.0f * colour.b - bare.b};
            const Rgb change{drawn.r - bare.r, drawn.g - bare.g, drawn.b - bare.b};
            const float length2 = toward.r * toward.r + toward.g * toward.g + toward.b * toward.b;
            const float f = (change.r * toward.r + change.g * toward.g + change.b * toward.b) / length2;
            const float off =
                std::hypot(change.r - f * toward.r, change.g - f * toward.g, change.b - f * toward.b);
            tinted += f > 0.0f && f <= colour.a + 0.05f && off <= 8.0f;
        }
    ASSERT_GE(samples, 40) << "path A lies in the preparation view";
    EXPECT_GE(shown, samples * 2 / 3) << shown << " of " << samples << " samples show the line";
    EXPECT_GE(tinted, shown * 9 / 10) << tinted << " of " << shown << " shown samples carry path A's colour";
}

}  // namespace
