// Cameras drawing into read-back targets: with several samples a pixel the picture is
// resolved before it is read, and what the camera's callbacks draw is in it, drawn once with
// the frame's own commands.

#include "tests/engine/present/PresentFixture.h"

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"

namespace test {
namespace {

using engine::Color;
using engine::RenderTexture;

// Draws from a camera callback with immediate-mode calls, so a test can tell by colour whether
// that drawing reached the camera's target.
class GreenLeftHalf final : public engine::Behaviour, public engine::CameraCallbacks {
public:
    void OnPostRender(engine::Camera&) override {
        // The pass is set before Begin because it decides how the vertices that follow are drawn.
        material.SetPass(0);
        engine::GL::PushMatrix();
        // LoadOrtho maps the view to 0..1 in x and y, so x from 0 to 0.5 covers columns 0 to 31 of
        // a 64-pixel target. The push and pop around it give back the matrices that were there
        // before.
        engine::GL::LoadOrtho();
        engine::GL::Begin(engine::GL::QUADS);
        engine::GL::Color(Color::green);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}})
            engine::GL::Vertex3(x, y, 0.0f);
        engine::GL::End();
        engine::GL::PopMatrix();
    }
    engine::Material material{"Lines"};
};

class TargetSamples : public PresentTest {
protected:
    // Makes a 64 by 48 target with a 24-bit depth buffer. `readBack` is set before any drawing
    // because the tests look at `pixels` after the first frame.
    std::unique_ptr<RenderTexture> Target(int samples) {
        std::string error;
        auto t = RenderTexture::Create(64, 48, 24, samples, error);
        EXPECT_TRUE(t) << error;
        if (t) t->readBack = true;
        return t;
    }
    // The world steps first so the pictures show this frame's state, then the camera targets are
    // drawn before the window's own picture.
    void Frame() {
        presenter->PumpEvents(tw.world());
        tw.Frame();
        presenter->DrawCameraTargets(tw.world());
        presenter->Draw(tw.world());
    }
    // Pixels mixing the red cube and the blue background: only a resolve of several samples
    // makes them (the lit cube has no blue, the background no red).
    static int MixedPixels(const RenderTexture& t) {
        // Pixels are four bytes each, red first. A blend such as (120, 0, 130) counts, while pure
        // blue (0, 0, 255) fails on red and on the upper limit for blue, and a lit red pixel fails
        // on blue.
        int n = 0;
        for (size_t i = 0; i + 3 < t.pixels.size(); i += 4)
            n += t.pixels[i] > 40 && t.pixels[i + 2] > 40 && t.pixels[i + 2] < 215;
        return n;
    }
};

TEST_F(TargetSamples, SeveralSamplesAPixelSmoothTheEdgesOfTheReadBackPicture) {
    engine::Camera* camera = AddCamera({0, 0, -3}, Color::blue);
    engine::MeshRenderer* cube = AddCube({0, 0, 0}, Color::red);
    cube->transform().SetRotation(engine::Euler(0, 0, 30));  // slanted edges
    // Runs parallel to `counts`: mixed[0] belongs to one sample, mixed[3] to eight.
    int mixed[4] = {};
    const int counts[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(counts[i]);
        auto target = Target(counts[i]);
        camera->targetTexture = target.get();
        Frame();
        // Shows that the picture was drawn in this very frame.
        ASSERT_EQ(target->drawnFrame, engine::Time::frameCount());
        ASSERT_EQ(target->pixels.size(), 64u * 48u * 4u);
        // Byte offset of the red channel at row 24, column 32: (24 * 64 + 32) * 4 = 6272.
        const size_t centre = (24u * 64u + 32u) * 4u;
        EXPECT_GT(target->pixels[centre], 100) << "the cube in the middle";
        mixed[i] = MixedPixels(*target);
        // The target is freed at the end of this pass, so the camera must let go of it first.
        camera->targetTexture = nullptr;
    }
    EXPECT_EQ(mixed[0], 0) << "one sample: every pixel is the cube's or the background's";
    for (int i = 1; i < 4; ++i) EXPECT_GT(mixed[i], 10) << counts[i] << " samples";
}

TEST_F(TargetSamples, TheReadBackHoldsWhatTheCamerasCallbacksDrewOverItsScene) {
    engine::Camera* camera = AddCamera({0, 0, -3}, Color::blue);
    camera->gameObject().AddComponent<GreenLeftHalf>();
    // One sample needs no resolve and four do, so the callback's drawing is checked on both paths.
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        auto target = Target(samples);
        camera->targetTexture = target.get();
        Frame();
        ASSERT_EQ(target->pixels.size(), 64u * 48u * 4u);
        const auto at = [&](int x, int y) {
            const size_t i = (static_cast<size_t>(y) * 64u + static_cast<size_t>(x)) * 4u;
            return Color(target->pixels[i] / 255.0f, target->pixels[i + 1] / 255.0f,
                         target->pixels[i + 2] / 255.0f, 1.0f);
        };
        // Row 24 is at mid-height, where the quad spans the full height. Column 10 is inside its
        // 32 columns and column 54 is well outside.
        EXPECT_TRUE(Near(at(10, 24), Color::green)) << "the callback's quad";
        EXPECT_TRUE(Near(at(54, 24), Color::blue)) << "the scene beside it";
        camera->targetTexture = nullptr;
    }
}

}  // namespace
}  // namespace test
