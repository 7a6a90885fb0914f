/*
 * Runs cameras, temporary render textures and blits through a test world and inspects what they
 * leave in the world's RenderFrame, a list of commands rather than pixels. Probe components write
 * the camera hooks to a shared journal, which shows the order of the calls, while the commands
 * show targets, passes and material values. Temporaries are counted as live from GetTemporary
 * until ReleaseTemporary or the end of the frame, which takes back the remaining ones with an
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Graphics;
using engine::RenderCommand;
using engine::RenderFrame;
using engine::RenderTexture;

namespace {

/// Notes each hook as "<name>.<hook>"; as a filter it copies with a material of its own.
class Probe : public engine::Behaviour, public engine::CameraCallbacks {
public:
    // Borrowed from the test, and must be set before the first frame: Note writes through it
    // without checking for null.
    std::vector<std::string>* journal = nullptr;
    bool filter = false;
    bool leak = false;
    void OnPreCull(Camera&) override { Note("PreCull"); }
    void OnPreRender(Camera&) override { Note("PreRender"); }
    void OnPostRender(Camera&) override {
        Note("PostRender");
        // The result is dropped on purpose, so nothing can release it and the frame's end has to
        // report it.
        if (leak) RenderTexture::GetTemporary(64, 32);
    }
    bool hasImageFilter() const override { return filter; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // A null destination stands for the screen.
        Note("Image " + std::to_string(source->width()) + (destination ? " to texture" : " to screen"));
        // Passes the picture on; the next filter or the screen gets what this call draws.
        Graphics::Blit(source, destination);
    }

private:
    void Note(const std::string& hook) { journal->push_back(gameObject().name + "." + hook); }
};

TEST(RenderFrame, CamerasRunTheirCallbacksInDepthAndComponentOrder) {
    test::TestWorld tw;
    std::vector<std::string> journal;
    auto make = [&](const char* name, float depth, bool filter) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Camera>()->depth = depth;
        // Two probes on one object show that a hook runs on both before the next hook starts, and
        // give the filter chain a first and a last link.
        for (int i = 0; i < 2; ++i) {
            auto* p = go->AddComponent<Probe>();
            p->journal = &journal;
            p->filter = filter;
        }
        return go;
    };
    // Made first but with the higher depth, so creation order and depth order differ: Back at -1
    // must run before Front at 5.
    make("Front", 5.0f, false);
    make("Back", -1.0f, true);
    tw.Frame();
    const std::vector<std::string> expected = {"Back.PreCull",
                                               "Back.PreCull",
                                               "Back.PreRender",
                                               "Back.PreRender",
                                               "Back.PostRender",
                                               "Back.PostRender",
                                               "Back.Image 1920 to texture",
                                               "Back.Image 1920 to screen",
                                               "Front.PreCull",
                                               "Front.PreCull",
                                               "Front.PreRender",
                                               "Front.PreRender",
                                               "Front.PostRender",
                                               "Front.PostRender"};
    EXPECT_EQ(journal, expected);
    const RenderFrame& frame = RenderFrame::Of(tw.world());
    EXPECT_EQ(frame.liveTemporaries(), 0);
    // Back gives one camera draw and two blits, Front one camera draw, which makes index 3 the
    // front camera's.
    ASSERT_EQ(frame.commands().size(), 4u);
    EXPECT_EQ(frame.commands()[0].kind, RenderCommand::Kind::DrawCamera);
    ASSERT_NE(frame.commands()[0].target.get(), nullptr) << "with filters the scene goes to a temporary";
    EXPECT_EQ(frame.commands()[0].target->depth(), 24);
    EXPECT_EQ(frame.commands()[3].target.get(), nullptr) << "the front camera draws on the screen";
}

TEST(RenderFrame, TemporariesAreReusedAndThoseLeftOutAreReported) {
    test::TestWorld tw;
    RenderFrame& frame = RenderFrame::Of(tw.world());
    RenderTexture* a = RenderTexture::GetTemporary(0, 10);
    EXPECT_EQ(a->width(), 1) << "a side of 0 is made 1";
    RenderTexture* b = RenderTexture::GetTemporary(1, 10);
    EXPECT_NE(a, b) << "one in use is not handed out twice";
    RenderTexture::ReleaseTemporary(a);
    // The request for side 0 was stored as 1, so the released texture matches a request for 1x10
    // and is handed out again.
    EXPECT_EQ(RenderTexture::GetTemporary(1, 10), a);
    EXPECT_NE(RenderTexture::GetTemporary(1, 10, 24), a) << "another depth is another target";
    EXPECT_NE(RenderTexture::GetTemporary(1, 10, 0, engine::RenderTextureFormat::DefaultHDR), b);
    // Live now are a, taken again, then b, the one with depth 24 and the HDR one.
    EXPECT_EQ(frame.liveTemporaries(), 4);

    // Left out at the frame's end: each one named, all taken back.
    tw.log().ExpectError("The temporary render texture 1x10 was not released by the end of the frame");
    tw.Frame();
    EXPECT_EQ(frame.liveTemporaries(), 0);
    EXPECT_GE(tw.log().Count(engine::LogLevel::Error), 4);
    // Empties the log so that the count of exactly 1 below is not mixed with the four errors
    // above.
    tw.log().Clear();

    GameObject* go = GameObject::Create("Cam");
    go->AddComponent<Camera>();
    auto* probe = go->AddComponent<Probe>();
    std::vector<std::string> journal;
    probe->journal = &journal;
    probe->leak = true;
    tw.log().ExpectError("The temporary render texture 64x32");
    tw.Frame();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
}

// Pass -1 stands for every pass of the shader, so the first blit becomes three commands and the
// second, which names pass 1, becomes one.
TEST(Graphics, BlitWithoutAPassDrawsEveryPassInOrderWithTheValuesOfTheMoment) {
    test::TestWorld tw;
    engine::Shader shader("Hidden/Test", {"a", "b", "c"});
    engine::Material m(&shader);
    RenderFrame& frame = RenderFrame::Of(tw.world());
    RenderTexture* src = RenderTexture::GetTemporary(8, 8);
    m.SetFloat("_Radius", 1.0f);
    Graphics::Blit(src, nullptr, &m, -1);
    m.SetFloat("_Radius", 2.0f);
    Graphics::Blit(src, nullptr, &m, 1);
    ASSERT_EQ(frame.commands().size(), 4u);
    std::vector<int> passes;
    for (const auto& c : frame.commands()) passes.push_back(c.pass);
    EXPECT_EQ(passes, (std::vector<int>{0, 1, 2, 1}));
    // Command 2 is the last pass of the first blit. It must still read 1 although the material has
    // since been set to 2, so a blit records the values instead of looking them up in the material
    // later.
    EXPECT_EQ(frame.state(frame.commands()[2].state).properties.GetFloat("_Radius"), 1.0f);
    EXPECT_EQ(frame.state(frame.commands()[3].state).properties.GetFloat("_Radius"), 2.0f);
    EXPECT_EQ(frame.commands()[0].source.get(), src);
    RenderTexture::ReleaseTemporary(src);
    // The shader made above is found by its name, as the same object and not a copy. The next
    // lookup finds one that this test did not make, and an unknown name gives null.
    EXPECT_EQ(engine::Shader::Find("Hidden/Test"), &shader);
    ASSERT_NE(engine::Shader::Find("Hidden/Internal-Colored"), nullptr);
    EXPECT_EQ(engine::Shader::Find("Hidden/Nothing"), nullptr);
}

TEST(GammaToLinearSpace, FollowsTheSrgbCurve) {
    EXPECT_FLOAT_EQ(engine::GammaToLinearSpace(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::GammaToLinearSpace(1.0f), 1.0f);
    // The sRGB curve has two parts. Here the power part applies: ((0.5 + 0.055) / 1.055) to the
    // power 2.4 is about 0.214.
    EXPECT_NEAR(engine::GammaToLinearSpace(0.5f), 0.214f, 1e-3f);
    // Below about 0.04 the curve is a straight line, so 0.02 is just divided by 12.92, giving
    // about 0.00155; the power formula would miss the tight tolerance.
    EXPECT_NEAR(engine::GammaToLinearSpace(0.02f), 0.02f / 12.92f, 1e-7f);
}

}  // namespace
