/*
 * Runs camera effects in a test world and compares the draw commands they record with lists worked
 * out by hand; no pixels are looked at. The camera object is built inactive, the effect's fields
 * are filled in, and only then is it activated, so the effect starts with its settings. After a
 * step of the world, Trace turns the recorded frame into pass and target strings, while material
 * values and keywords are read from the states stored with the draws. Global shader keywords and
 * the post-processing option are set outside the effects' own fields, and some results depend on
 * them.
 */
#include <gtest/gtest.h>

#include "game/fx/BlackBars.h"
#include "game/fx/SuperBlur.h"
#include "game/fx/Uber.h"
#include "game/fx/Vignette.h"
#include "game/shell/Options.h"
#include "tests/game/fx/FxRig.h"

using engine::Camera;
using engine::GameObject;
using engine::RenderFrame;
using fxtest::Trace;
using game::BlackBars;
using game::ImageEffects::RenderMode;
using game::ImageEffects::SuperBlur;

namespace {

// `tw` is declared first, so a world exists before the constructor body creates the camera in it.
struct BlurRig {
    test::TestWorld tw;
    fxtest::Shaders shaders;
    GameObject* go = nullptr;
    SuperBlur* blur = nullptr;
    BlurRig(RenderMode mode, bool withMaterials = true) {
        engine::Screen::SetResolution(1920, 1080);
        go = fxtest::CameraObject("MenuCamera");
        blur = go->AddComponent<SuperBlur>();
        if (withMaterials) {
            blur->blurShader = &shaders.blur;
            blur->uiShader = &shaders.ui;
        }
        blur->renderMode = mode;
        // Counts halvings, it is not a divisor: 1920 x 1080 halved twice is the 480 x 270 seen in
        // the traces.
        blur->downsample = 2;
        go->SetActive(true);
    }
    RenderFrame& frame() { return RenderFrame::Of(tw.world()); }
};

// In Screen mode the last blur pass goes straight to the screen. In UI mode it goes to the
// interface's backdrop and a plain copy fills the screen. In OnlyUI mode the backdrop is all that
// is produced and nothing is drawn to the screen.
TEST(SuperBlur, BlursAReducedCopyAndRoutesItByMode) {
    struct Case {
        RenderMode mode;
        std::vector<std::string> draws;
    };
    const std::vector<Case> cases = {
        {RenderMode::Screen, {"scene>1920x1080", "copy>480x270", "Blur/1>480x270", "Blur/2>screen"}},
        {RenderMode::UI,
         {"scene>1920x1080", "copy>480x270", "Blur/1>480x270", "Blur/2>480x270", "copy>screen"}},
        {RenderMode::OnlyUI, {"scene>1920x1080", "copy>480x270", "Blur/1>480x270", "Blur/2>480x270"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        BlurRig rig(c.mode);
        rig.tw.Frame();
        EXPECT_EQ(Trace(rig.frame()), c.draws);
        // Every temporary texture taken during the frame must have been given back by its end.
        EXPECT_EQ(rig.frame().liveTemporaries(), 0);
        EXPECT_TRUE(engine::Shader::IsKeywordEnabled("GAMMA_CORRECTION"));
        auto* backdrop = rig.blur->uiMaterial()->GetTexture<engine::RenderTexture>(
            engine::Shader::PropertyToID("_SuperBlurTexture"));
        // In Screen mode no panel needs a backdrop, so the interface material must hold none.
        if (c.mode == RenderMode::Screen) {
            EXPECT_EQ(backdrop, nullptr);
            continue;
        }
        // The interface keeps a backdrop of its own, never a temporary of the frame.
        ASSERT_NE(backdrop, nullptr);
        EXPECT_FALSE(backdrop->isTemporary());
        // The trace shows only sizes, and the backdrop is as large as the working textures, so the
        // target itself is compared to tell them apart.
        int intoBackdrop = 0;
        for (const auto& cmd : rig.frame().commands())
            intoBackdrop += cmd.kind == engine::RenderCommand::Kind::Blit && cmd.target.get() == backdrop;
        EXPECT_EQ(intoBackdrop, 1) << "the blur's last pass writes the backdrop";
        // A second frame must reuse the texture; a new one each frame would give a different
        // pointer.
        rig.tw.Frame();
        EXPECT_EQ(rig.blur->uiMaterial()->GetTexture<engine::RenderTexture>(
                      engine::Shader::PropertyToID("_SuperBlurTexture")),
                  backdrop)
            << "the same backdrop every frame";
    }
}

TEST(SuperBlur, ASceneGivenInterfaceMaterialHoldsTheBackdropWhileTheBlurLives) {
    // The panels share the scene's material: it shows the blur's backdrop, and forgets it with
    // the blur, so no panel draws from a texture that went.
    engine::Material panels("MenuBackdrop");
    // Declared after `panels`, so the world and the blur in it are torn down while the material
    // they refer to still exists.
    test::TestWorld tw;
    fxtest::Shaders shaders;
    engine::Screen::SetResolution(1920, 1080);
    GameObject* go = fxtest::CameraObject("MenuCamera");
    auto* blur = go->AddComponent<SuperBlur>();
    blur->blurShader = &shaders.blur;
    blur->uiShader = &shaders.ui;
    blur->_uiMaterial = &panels;
    blur->renderMode = RenderMode::UI;
    go->SetActive(true);
    tw.Frame();
    const int id = engine::Shader::PropertyToID("_SuperBlurTexture");
    EXPECT_EQ(blur->uiMaterial(), &panels) << "the scene's material, not one of its own";
    ASSERT_NE(blur->backdrop(), nullptr);
    EXPECT_EQ(panels.GetTexture<engine::RenderTexture>(id), blur->backdrop());
    engine::Destroy(go);
    // Destroy does not act at once; the object is removed during this frame, and only then can the
    // material have let go of the backdrop.
    tw.Frame();
    EXPECT_EQ(panels.GetTexture<engine::RenderTexture>(id), nullptr);
}

// The camera itself draws at 480 x 270, so the reducing copy of SuperBlur is missing from the
// traces. In UI mode the picture must still reach the full-size screen, which takes blur pass 0
// instead of a plain copy.
TEST(SuperBlurFast, TheCameraDrawsAtTheReducedSize) {
    struct Case {
        RenderMode mode;
        std::vector<std::string> draws;
    };
    const std::vector<Case> cases = {
        {RenderMode::Screen, {"scene>480x270", "Blur/1>480x270", "Blur/2>screen"}},
        {RenderMode::UI, {"scene>480x270", "Blur/1>480x270", "Blur/2>480x270", "Blur/0>screen"}},
        {RenderMode::OnlyUI, {"scene>480x270", "Blur/1>480x270", "Blur/2>480x270"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        test::TestWorld tw;
        fxtest::Shaders shaders;
        engine::Screen::SetResolution(1920, 1080);
        GameObject* go = fxtest::CameraObject("MenuCamera");
        auto* blur = go->AddComponent<game::ImageEffects::SuperBlurFast>();
        blur->blurShader = &shaders.blur;
        blur->uiShader = &shaders.ui;
        blur->renderMode = c.mode;
        blur->downsample = 2;
        go->SetActive(true);
        tw.Frame();
        EXPECT_EQ(Trace(RenderFrame::Of(tw.world())), c.draws);
        EXPECT_EQ(RenderFrame::Of(tw.world()).liveTemporaries(), 0);
        // The camera is lent the small target only for its draw; left in place, it would keep the
        // camera off the screen.
        EXPECT_EQ(go->GetComponent<Camera>()->targetTexture.get(), nullptr);
    }
}

// Disable takes effect late: the next frame is still blurred, and the component is off once that
// frame is over.
TEST(SuperBlur, DisableBlursOneMoreFrame) {
    BlurRig rig(RenderMode::Screen);
    rig.tw.Frame();
    rig.blur->Disable();
    rig.tw.Frame();
    EXPECT_EQ(Trace(rig.frame()).back(), "Blur/2>screen");
    EXPECT_FALSE(rig.blur->enabled());
    rig.tw.Frame();
    // With the blur off, the camera draws to the screen directly, without the full-size texture in
    // between.
    EXPECT_EQ(Trace(rig.frame()), (std::vector<std::string>{"scene>screen"}));
    rig.blur->Enable();
    rig.tw.Frame();
    EXPECT_EQ(Trace(rig.frame()).back(), "Blur/2>screen");
}

// With neither shader set, the scene still goes through the full-size texture and is copied on, so
// the player sees an unblurred picture. Three frames must log one error, not three.
TEST(SuperBlur, WithoutMaterialsThePictureGoesThroughAndIsReportedOnce) {
    BlurRig rig(RenderMode::Screen, false);
    rig.tw.log().ExpectError("has no blur or interface material");
    rig.tw.Frames(3);
    EXPECT_EQ(Trace(rig.frame()), (std::vector<std::string>{"scene>1920x1080", "copy>screen"}));
    EXPECT_EQ(rig.tw.log().Count(engine::LogLevel::Error), 1);
}

// A material's keyword has three states: switched on, switched off, or not set. `plain` never sets
// it and follows the global value both ways, while `own` keeps its choice against the global one
// in both directions.
TEST(Material, ItsOwnKeywordWinsOverTheGlobalOne) {
    test::TestWorld tw;
    engine::Material plain("Plain"), own("Own");
    engine::Shader::EnableKeyword("GAMMA_CORRECTION");
    EXPECT_TRUE(plain.IsKeywordActive("GAMMA_CORRECTION"));
    own.DisableKeyword("GAMMA_CORRECTION");
    EXPECT_FALSE(own.IsKeywordActive("GAMMA_CORRECTION"));
    engine::Shader::DisableKeyword("GAMMA_CORRECTION");
    own.EnableKeyword("GAMMA_CORRECTION");
    EXPECT_TRUE(own.IsKeywordActive("GAMMA_CORRECTION"));
    EXPECT_FALSE(plain.IsKeywordActive("GAMMA_CORRECTION"));
}

TEST(SuperBlur, TheGlobalGammaKeywordLeavesTheMenuBlurOfUberAlone) {
    BlurRig rig(RenderMode::Screen);
    GameObject* cam = fxtest::CameraObject("GunnerCamera");
    auto* uber = cam->AddComponent<game::Uber>();
    uber->_uberShader = &rig.shaders.uber;
    uber->_blurShader = &rig.shaders.blur;
    cam->SetActive(true);
    game::Options::SetPostProcessing(game::PostProcessing::Off);
    rig.tw.Frame();
    ASSERT_TRUE(engine::Shader::IsKeywordEnabled("GAMMA_CORRECTION"));
    // SuperBlur in Screen mode uses passes 1 and 2 only, so a draw with pass 0 shows that Uber's
    // blur ran.
    const engine::MaterialState* s = fxtest::StateOf(rig.frame(), "Hidden/Blur", 0);
    ASSERT_NE(s, nullptr);
    int uberBlurs = 0;
    for (const auto& c : rig.frame().commands())
        if (c.material.get() == uber->blurMaterial()) {
            ++uberBlurs;
            const auto& k = rig.frame().state(c.state).keywords;
            EXPECT_EQ(std::count(k.begin(), k.end(), engine::Shader::PropertyToID("GAMMA_CORRECTION")), 0);
        } else if (c.material.get() == rig.blur->blurMaterial()) {
            const auto& k = rig.frame().state(c.state).keywords;
            EXPECT_EQ(std::count(k.begin(), k.end(), engine::Shader::PropertyToID("GAMMA_CORRECTION")), 1);
        }
    // Also guards the loop above, whose checks would pass unnoticed if no draw used Uber's
    // material.
    EXPECT_EQ(uberBlurs, 3);
}

// A power of 8 must reach the shader as 6, the upper limit. Without a shader there is no material,
// and the picture is copied unchanged to the screen.
TEST(Vignette, ClampsThePowerAndCopiesWithoutAMaterial) {
    for (bool withShader : {true, false}) {
        test::TestWorld tw;
        fxtest::Shaders shaders;
        GameObject* go = fxtest::CameraObject("Cam");
        auto* v = go->AddComponent<game::Vignette>();
        if (withShader) v->shader = &shaders.vignette;
        v->vignettePower = 8.0f;
        go->SetActive(true);
        tw.Frame();
        const RenderFrame& frame = RenderFrame::Of(tw.world());
        if (!withShader) {
            EXPECT_EQ(Trace(frame).back(), "copy>screen");
            continue;
        }
        EXPECT_EQ(Trace(frame).back(), "Vignette/0>screen");
        EXPECT_EQ(fxtest::StateOf(frame, "Hidden/Vignette", 0)->properties.GetFloat("_VignettePower"), 6.0f);
    }
}

struct BarsRig {
    test::TestWorld tw;
    GameObject* go = nullptr;
    BlackBars* bars = nullptr;
    // `end` is the amount at which the bars are fully shown, reached after the half second set as
    // the duration.
    explicit BarsRig(float end = 0.3f) {
        go = fxtest::CameraObject("NavigationCamera");
        bars = go->AddComponent<BlackBars>();
        bars->_animation._duration = 0.5f;
        bars->_animation._animationCurveInstance._end = end;
        go->SetActive(true);
    }
    RenderFrame& frame() { return RenderFrame::Of(tw.world()); }
};

// Each bar is half the amount high, and opacity is the amount divided by the end value: 0.15 of
// 0.3 gives height 0.075 and opacity 0.5. An amount of 1.4 would give 0.7, but the height stops at
// 0.5, where the bars meet. With amount and end both 0, the opacity must be 0, not the result of 0
// / 0.
TEST(BlackBars, HeightAndOpacityFollowTheAmount) {
    struct Case {
        float t, end, height, alpha;
    };
    const std::vector<Case> cases = {
        {0.3f, 0.3f, 0.15f, 1.0f}, {0.15f, 0.3f, 0.075f, 0.5f}, {1.4f, 0.3f, 0.5f, 1.0f},
        {0.2f, 0.0f, 0.1f, 1.0f},  // an end value of 0: shown while there is any bar
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        BarsRig rig(c.end);
        // Set directly and read without running a frame, so the animation cannot change it.
        rig.bars->_t = c.t;
        EXPECT_NEAR(rig.bars->barHeight(), c.height, 1e-6f) << c.t;
        EXPECT_NEAR(rig.bars->alpha(), c.alpha, 1e-6f) << c.t << " / " << c.end;
    }
}

TEST(BlackBars, ShowDrawsTwoBarsAndHideSwitchesThemOff) {
    BarsRig rig;
    EXPECT_FALSE(rig.bars->enabled()) << "hidden until shown";
    rig.tw.Frame();
    EXPECT_EQ(Trace(rig.frame()), (std::vector<std::string>{"scene>screen"}));

    rig.bars->ShowAnimated();
    // Forty frames last about two thirds of a second, longer than the half-second animation, so
    // the bars stand at their end value.
    rig.tw.Frames(40);
    ASSERT_EQ(Trace(rig.frame()), (std::vector<std::string>{"scene>screen", "quads>screen"}));
    const auto& quads = rig.frame().commands()[1];
    EXPECT_TRUE(quads.ortho);
    // Two bars of four corners. Vertex 2 is on the lower bar's upper edge, at 0.3 / 2 = 0.15, and
    // vertex 4 on the upper bar's lower edge, at 1 - 0.15 = 0.85.
    ASSERT_EQ(quads.vertexCount, 8);
    const auto& v = rig.frame().vertices();
    EXPECT_NEAR(v[quads.firstVertex + 2].position.y, 0.15f, 1e-6f);
    EXPECT_NEAR(v[quads.firstVertex + 4].position.y, 0.85f, 1e-6f);
    EXPECT_NEAR(v[quads.firstVertex].color.a, 1.0f, 1e-6f);
    EXPECT_EQ(rig.frame().state(quads.state).properties.GetInt(engine::Shader::PropertyToID("_ZTest")), 8);

    rig.bars->HideAnimated();
    rig.tw.Frames(40);
    EXPECT_FALSE(rig.bars->enabled());
    EXPECT_EQ(Trace(rig.frame()), (std::vector<std::string>{"scene>screen"}));
    rig.bars->HideAnimated();  // while hidden: nothing shows
    rig.tw.Frames(2);
    EXPECT_FALSE(rig.bars->enabled());
}

TEST(BlackBars, DrawOverTheComposedPictureAfterUber) {
    BarsRig rig;
    fxtest::Shaders shaders;
    rig.go->SetActive(false);
    // The rig's bars are removed at once and added anew after Uber, because the order of the
    // components decides the order of drawing. The new bars have their default animation, not the
    // rig's values.
    engine::DestroyImmediate(rig.bars);
    auto* uber = rig.go->AddComponent<game::Uber>();
    uber->_uberShader = &shaders.uber;
    rig.bars = rig.go->AddComponent<BlackBars>();
    rig.go->SetActive(true);
    game::Options::SetPostProcessing(game::PostProcessing::Low);
    uber->interpolation = 0.0f;
    rig.bars->ShowAnimated();
    rig.tw.Frame();
    // The scene goes to a texture, Uber writes the screen, and the bars come last, so Uber's
    // picture cannot cover them.
    EXPECT_EQ(Trace(rig.frame()),
              (std::vector<std::string>{"scene>1920x1080", "Uber/0>screen", "quads>screen"}));
}

}  // namespace
