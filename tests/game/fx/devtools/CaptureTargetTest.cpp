// A camera drawing into a capture keeps drawing there when its post effects borrow its
// target for the frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/fx/SuperBlur.h"
#include "game/fx/Uber.h"
#include "game/shell/Options.h"
#include "tests/game/fx/FxRig.h"

using engine::Camera;
using engine::GameObject;
using engine::RenderCommand;
using engine::RenderFrame;
using engine::RenderTexture;

namespace {

// A failed creation is recorded as a test failure and gives null. The size differs from the screen
// sizes both tests set, so capture and screen are not interchangeable.
std::unique_ptr<RenderTexture> CaptureTarget() {
    std::string error;
    auto t = RenderTexture::Create(640, 360, 24, 1, error);
    EXPECT_TRUE(t) << error;
    if (t) t->readBack = true;
    return t;
}

// The frame's last draw goes into `target`, and the camera has it back after the frame.
void ExpectCaptured(test::TestWorld& tw, Camera& camera, RenderTexture* target) {
    const auto& commands = RenderFrame::Of(tw.world()).commands();
    // Fatal, because back() on an empty list is undefined. It leaves only this helper, not the
    // calling test.
    ASSERT_FALSE(commands.empty());
    // Earlier draws may go to temporary targets; only the last one has to reach the capture.
    const RenderCommand& last = commands.back();
    EXPECT_FALSE(last.toScreen);
    EXPECT_EQ(last.target.get(), target) << "the composed picture goes into the capture";
    EXPECT_EQ(camera.targetTexture.get(), target) << "and the camera keeps capturing";
    // Every temporary borrowed during the frame must have been given back.
    EXPECT_EQ(RenderFrame::Of(tw.world()).liveTemporaries(), 0);
}

TEST(CaptureTarget, UberComposesIntoTheCaptureAndGivesItBack) {
    using game::PostProcessing;
    for (PostProcessing option : {PostProcessing::Off, PostProcessing::Low, PostProcessing::High}) {
        // Three quality levels with and without blur make six runs, each in a new world.
        for (bool blur : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(option)) + (blur ? " with blur" : ""));
            test::TestWorld tw;
            fxtest::Shaders shaders;
            engine::Screen::SetResolution(1280, 720);
            game::Options::SetPostProcessing(option);
            GameObject* go = fxtest::CameraObject("Main Camera");
            auto* uber = go->AddComponent<game::Uber>();
            uber->_uberShader = &shaders.uber;
            uber->_bloomShader = &shaders.bloom;
            uber->_blurShader = &shaders.blur;
            // The blur is switched through its strength: 1 puts it in the frame, 0 leaves it out.
            uber->interpolation = blur ? 1.0f : 0.0f;
            // Activated only once the shaders are set, so the effect does not start without them.
            go->SetActive(true);
            auto target = CaptureTarget();
            Camera* camera = go->GetComponent<Camera>();
            camera->targetTexture = target.get();
            // The second frame matters: if the first had not given the target back, this one would
            // compose somewhere else.
            tw.Frames(2);
            ExpectCaptured(tw, *camera, target.get());
        }
    }
    // The option is set through a static call and not on the test's world, so the test leaves a
    // definite value behind.
    game::Options::SetPostProcessing(PostProcessing::High);
}

TEST(CaptureTarget, TheFastBlurDrawsIntoTheCaptureAndGivesItBack) {
    using game::ImageEffects::RenderMode;
    for (RenderMode mode : {RenderMode::Screen, RenderMode::UI}) {
        SCOPED_TRACE(static_cast<int>(mode));
        test::TestWorld tw;
        fxtest::Shaders shaders;
        engine::Screen::SetResolution(1920, 1080);
        GameObject* go = fxtest::CameraObject("MenuCamera");
        auto* blur = go->AddComponent<game::ImageEffects::SuperBlurFast>();
        blur->blurShader = &shaders.blur;
        blur->uiShader = &shaders.ui;
        blur->renderMode = mode;
        go->SetActive(true);
        auto target = CaptureTarget();
        Camera* camera = go->GetComponent<Camera>();
        camera->targetTexture = target.get();
        // Two frames again, so the target has to survive being borrowed and returned before the
        // last picture is checked.
        tw.Frames(2);
        ExpectCaptured(tw, *camera, target.get());
    }
}

}  // namespace
