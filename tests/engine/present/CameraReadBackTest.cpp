// Cameras drawing into render textures: the read-back pass fills the textures that ask for it,
// and a camera with a target stays off the screen.

#include "tests/engine/present/PresentFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"

namespace test {
namespace {

using engine::Color;
using engine::RenderTexture;

/// The colour at (x, y) of `texture`'s read-back picture, rows from the top.
Color PixelAt(const RenderTexture& texture, int x, int y) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x)) * 4;
    const auto& p = texture.pixels;
    return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, p[i + 3] / 255.0f};
}

class CameraReadBackTest : public PresentTest {
protected:
    /// Runs a frame, reads back the targets and draws the screen.
    void DrawWithTargets() {
        presenter->PumpEvents(tw.world());
        tw.Frame();
        presenter->DrawCameraTargets(tw.world());
        presenter->Draw(tw.world());
        presenter->ReadPixels(pixels, width, height);
    }
};

TEST_F(CameraReadBackTest, AReadBackTargetHoldsTheCamerasPictureAndTheScreenShowsTheOthers) {
    AddCamera({0, 0, -10}, Color::green);  // the screen's: the cube is small and off-centre here
    engine::Camera* captured = AddCamera({0, 0, -3}, Color::blue);
    AddCube({0, 0, 0}, Color::red);
    std::string error;
    auto texture = RenderTexture::Create(40, 30, 24, 1, error);
    ASSERT_TRUE(texture) << error;
    texture->readBack = true;
    captured->targetTexture = texture.get();

    DrawWithTargets();
    ASSERT_EQ(texture->pixels.size(), 40u * 30u * 4u);
    EXPECT_EQ(texture->drawnFrame, engine::Time::frameCount());
    const Color centre = PixelAt(*texture, 20, 15);  // the lit red cube
    EXPECT_TRUE(centre.r > 0.4f && centre.g < 0.05f && centre.b < 0.05f) << centre.r;
    EXPECT_TRUE(Near(PixelAt(*texture, 0, 0), Color::blue));
    EXPECT_EQ(PixelAt(*texture, 39, 29).a, 1.0f) << "opaque as seen";
    // The blue camera draws into its target only: the screen is the green one's.
    EXPECT_TRUE(Near(AtFraction(0.02f, 0.02f), Color::green));
    EXPECT_TRUE(Near(AtFraction(0.98f, 0.98f), Color::green));

    // Without its target the camera is on the screen again (drawn after the green one).
    captured->targetTexture = nullptr;
    const int64_t last = texture->drawnFrame;
    DrawWithTargets();
    EXPECT_EQ(texture->drawnFrame, last) << "no longer drawn into";
    EXPECT_TRUE(Near(AtFraction(0.02f, 0.02f), Color::blue));
}

TEST_F(CameraReadBackTest, ATargetThatDoesNotAskIsNotReadBack) {
    engine::Camera* camera = AddCamera({0, 0, -3}, Color::blue);
    AddCube({0, 0, 0}, Color::red);
    RenderTexture texture(32, 32, 24, engine::RenderTextureFormat::Default);
    camera->targetTexture = &texture;
    DrawWithTargets();
    EXPECT_TRUE(texture.pixels.empty());
    EXPECT_EQ(texture.drawnFrame, -1);
    camera->targetTexture = nullptr;
}

}  // namespace
}  // namespace test
