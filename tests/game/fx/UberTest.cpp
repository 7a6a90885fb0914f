/*
 * Renders single frames through a camera that carries Uber and reads back the recorded draws,
 * written as "shader/pass>target", along with the material values behind them. The options, the
 * bloom switch and the blur's interpolation decide the route from the camera's temporary to the
 * screen; the lookup strip decides whether the picture is graded. Options, graphics capabilities
 * and the controllers' `instance` pointers are static and outlive a rig, so the tests set what
 * they need and clear the pointers they plant. The last tests let AnimatedBlur drive the
 * interpolation from outside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Texture2D.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/Uber.h"
#include "game/missions/MissionController.h"
#include "game/shell/Options.h"
#include "game/ui/campaign/CampaignMapCamera.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "tests/game/fx/FxRig.h"

using engine::Camera;
using engine::GameObject;
using engine::RenderFrame;
using engine::Texture2D;
using fxtest::Trace;
using game::Options;
using game::PostProcessing;
using game::Uber;

namespace {

// One world with one camera and its Uber, ready to render. Tests that loop over cases build a new
// rig each time, so that no material or temporary carries over.
struct UberRig {
    test::TestWorld tw;
    fxtest::Shaders shaders;
    GameObject* go = nullptr;
    Camera* camera = nullptr;
    Uber* uber = nullptr;

    explicit UberRig(int width = 1280, int height = 720, const char* name = "GunnerCamera") {
        // The resolution is set before the camera exists, since the sizes of the camera's
        // temporary and of each bloom and blur target follow from it.
        engine::Screen::SetResolution(width, height);
        go = fxtest::CameraObject(name);
        camera = go->GetComponent<Camera>();
        uber = Add(go);
        go->SetActive(true);
    }
    // Hands over the shaders while the object is still inactive, so callers activate it
    // afterwards. It also serves tests that put a second camera into the same world.
    Uber* Add(GameObject* object) {
        Uber* u = object->AddComponent<Uber>();
        u->_uberShader = &shaders.uber;
        u->_bloomShader = &shaders.bloom;
        u->_blurShader = &shaders.blur;
        return u;
    }
    RenderFrame& frame() { return RenderFrame::Of(tw.world()); }
};

struct RouteCase {
    PostProcessing option;
    bool bloom;
    bool blur;
    std::vector<std::string> draws;  // after the camera's own draw into its temporary
};

// Bloom at a height of 720: log2(720) + 2.5 - 8 = 3.99, cut to three levels. One prefilter pass at
// full size, three steps down to 160x90, two steps back up, and a last pass that joins the result
// with the picture.
const std::vector<std::string> kBloom = {"Bloom/1>1280x720", "Bloom/3>640x360", "Bloom/4>320x180",
                                         "Bloom/4>160x90",   "Bloom/6>320x180", "Bloom/6>640x360",
                                         "Bloom/8>1280x720"};
// The blur with its defaults: one halving copy, then one iteration of two passes, the second of
// which writes the screen.
const std::vector<std::string> kBlur = {"Blur/0>640x360", "Blur/1>640x360", "Blur/2>screen"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(Uber, RoutesTheFrameByOptionBloomAndBlur) {
    const std::vector<RouteCase> cases = {
        {PostProcessing::Off, true, false, {"copy>screen"}},
        {PostProcessing::Off, true, true, kBlur},               // the menu's blur alone: no uber, no bloom
        {PostProcessing::Low, true, false, {"Uber/0>screen"}},  // bloom needs High
        {PostProcessing::Low, false, true, Join({{"Uber/0>1280x720"}, kBlur})},
        {PostProcessing::High, false, false, {"Uber/0>screen"}},
        {PostProcessing::High, true, false, Join({kBloom, {"Uber/0>screen"}})},
        {PostProcessing::High, true, true, Join({kBloom, {"Uber/0>1280x720"}, kBlur})},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.option)) + " bloom " + std::to_string(c.bloom) + " blur " +
                     std::to_string(c.blur));
        UberRig rig;
        Options::SetPostProcessing(c.option);
        rig.uber->SetBloomEnabled(c.bloom);
        // The interpolation is the blur's switch as well as its strength: 0 leaves the blur passes
        // out altogether.
        rig.uber->interpolation = c.blur ? 1.0f : 0.0f;
        rig.tw.Frame();
        auto draws = Trace(rig.frame());
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.front(), "scene>1280x720") << "the camera draws into a temporary";
        // The camera's own draw was checked just above and is the same in each case, so the table
        // lists what follows it.
        draws.erase(draws.begin());
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(rig.frame().liveTemporaries(), 0);
        EXPECT_EQ(rig.camera->targetTexture.get(), nullptr) << "the screen again after the frame";
    }
}

TEST(Uber, BlurSwitchesOnAboveTheThreshold) {
    // The comparison is strict: 0.0001 itself still counts as no blur, and 0.00011 is the first
    // value tried beyond it. The frame's last draw tells which of the two wrote the screen.
    for (auto [value, on] : {std::pair{0.0001f, false}, std::pair{0.00011f, true}}) {
        UberRig rig;
        Options::SetPostProcessing(PostProcessing::Low);
        rig.uber->interpolation = value;
        rig.tw.Frame();
        EXPECT_EQ(Trace(rig.frame()).back(), on ? "Blur/2>screen" : "Uber/0>screen") << value;
    }
}

TEST(Uber, BlurIterationsGrowTheRadiusAndDownsampleByBits) {
    UberRig rig;
    // With post effects off there is no bloom, whose own pass 5 would otherwise slip into the
    // radii gathered below by pass number.
    Options::SetPostProcessing(PostProcessing::Off);
    rig.uber->interpolation = 0.5f;
    // The size is shifted right by this many bits, not divided by it: 1280 >> 2 = 320 and 720 >> 2
    // = 180.
    rig.uber->downsample = 2;
    rig.uber->iterations = 3;
    // The big kernel uses passes 5 and 6 where the default one uses 1 and 2. Three iterations
    // repeat the pair, and the last draw goes to the screen.
    rig.uber->kernelSize = Uber::BlurKernelSize::Big;
    rig.tw.Frame();
    auto draws = Trace(rig.frame());
    const std::vector<std::string> expected = {"scene>1280x720", "Blur/0>320x180", "Blur/5>320x180",
                                               "Blur/6>320x180", "Blur/5>320x180", "Blur/6>320x180",
                                               "Blur/5>320x180", "Blur/6>screen"};
    EXPECT_EQ(draws, expected);
    std::vector<float> radii;
    for (const auto& c : rig.frame().commands())
        if (c.kind == engine::RenderCommand::Kind::Blit && c.pass == 5)
            radii.push_back(rig.frame().state(c.state).properties.GetFloat("_Radius"));
    // Each iteration widens the blur by another 0.5, starting from the interpolation of 0.5.
    EXPECT_EQ(radii, (std::vector<float>{0.5f, 1.0f, 1.5f}));
}

TEST(Uber, BloomLevelsAndSampleScaleFollowTheHeightAndRadius) {
    UberRig rig(1920, 1080);
    Options::SetPostProcessing(PostProcessing::High);
    rig.uber->SetBloomEnabled(true);
    rig.uber->interpolation = 0.0f;
    rig.tw.Frame();
    auto count = [&](const std::string& prefix) {
        int n = 0;
        for (const auto& d : Trace(rig.frame())) n += d.rfind(prefix, 0) == 0;
        return n;
    };
    // log2(1080) + 2.5 - 8 = 4.577: four levels.
    EXPECT_EQ(count("Bloom/3") + count("Bloom/4"), 4);
    // The way up needs one step fewer than the way down, as the smallest level is where it begins.
    EXPECT_EQ(count("Bloom/6"), 3);
    const engine::MaterialState* s = fxtest::StateOf(rig.frame(), "Hidden/Bloom", 1);
    ASSERT_NE(s, nullptr);
    // The part of the level count that was cut off, 0.577, goes into the sample scale, so the glow
    // widens smoothly between whole levels: 0.5 + 0.577 = 1.077.
    EXPECT_NEAR(s->properties.GetFloat("_SampleScale"), 0.5f + std::log2(1080.0f) + 2.5f - 8.0f - 4.0f,
                1e-4f);
    EXPECT_NEAR(s->properties.GetFloat("_SampleScale"), 1.08f, 0.01f);
    // The threshold is set as a gamma value, 0.8 by default, and reaches the shader in linear
    // space.
    const float t = engine::GammaToLinearSpace(0.8f);
    EXPECT_NEAR(s->properties.GetFloat("_Threshold"), t, 1e-6f);
    // The knee is half the threshold. The tiny addend keeps it above zero, so that 0.25 / k stays
    // finite even for a knee of nothing.
    const float k = t * 0.5f + 0.00001f;
    const engine::Vector4 curve = s->properties.GetVector(engine::Shader::PropertyToID("_Curve"));
    EXPECT_NEAR(curve.x, t - k, 1e-6f);
    EXPECT_NEAR(curve.y, 2 * k, 1e-6f);
    EXPECT_NEAR(curve.z, 0.25f / k, 1e-4f);

    // A radius that asks for more than 16 levels gets 16: 34 temporaries out at once.
    rig.uber->_radius = 20.0f;
    rig.tw.Frame();
    EXPECT_EQ(count("Bloom/3") + count("Bloom/4"), 16);
    EXPECT_EQ(rig.frame().peakTemporaries(), 34);
    EXPECT_EQ(rig.frame().liveTemporaries(), 0);
}

TEST(Uber, BloomPassesFollowQualityAndAntiFlicker) {
    struct Case {
        bool highQuality, antiFlicker;
        std::vector<std::string> draws;
        float prefilterOffs;
    };
    // Anti-flicker picks pass 1 over 0 for the prefilter and 3 over 2 for the first step down.
    // High quality picks 6 over 5 for the way up and 8 over 7 for the last pass. The prefilter
    // offset differs from 0 only when low quality and anti-flicker meet.
    const std::vector<Case> cases = {
        {true,
         true,
         {"Bloom/1>1280x720", "Bloom/3>640x360", "Bloom/4>320x180", "Bloom/4>160x90", "Bloom/6>320x180",
          "Bloom/6>640x360", "Bloom/8>1280x720"},
         0.0f},
        {true,
         false,
         {"Bloom/0>1280x720", "Bloom/2>640x360", "Bloom/4>320x180", "Bloom/4>160x90", "Bloom/6>320x180",
          "Bloom/6>640x360", "Bloom/8>1280x720"},
         0.0f},
        // Low quality halves the picture: log2(360) + 2.5 - 8 = 2.99, two levels.
        {false,
         true,
         {"Bloom/1>640x360", "Bloom/3>320x180", "Bloom/4>160x90", "Bloom/5>320x180", "Bloom/7>1280x720"},
         -0.5f},
        {false,
         false,
         {"Bloom/0>640x360", "Bloom/2>320x180", "Bloom/4>160x90", "Bloom/5>320x180", "Bloom/7>1280x720"},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.highQuality) + std::to_string(c.antiFlicker));
        UberRig rig;
        Options::SetPostProcessing(PostProcessing::High);
        rig.uber->SetBloomEnabled(true);
        rig.uber->interpolation = 0.0f;
        rig.uber->_highQuality = c.highQuality;
        rig.uber->_antiFlicker = c.antiFlicker;
        rig.tw.Frame();
        auto draws = Trace(rig.frame());
        // Leaves out the camera's draw at the front and the Uber draw at the end; what lies
        // between is bloom.
        std::vector<std::string> bloom(draws.begin() + 1, draws.end() - 1);
        EXPECT_EQ(bloom, c.draws);
        // Command 0 is the camera's draw, so command 1 is the prefilter. Its target must be HDR,
        // or brightness above 1 would be lost before it can glow.
        const auto& first = rig.frame().commands()[1];
        EXPECT_EQ(rig.frame().state(first.state).properties.GetFloat("_PrefilterOffs"), c.prefilterOffs);
        EXPECT_EQ(first.target->format(), engine::RenderTextureFormat::DefaultHDR);
    }
}

TEST(Uber, KeywordsFollowTheValuesAndAreSwitchedOnlyOnChange) {
    UberRig rig;
    Options::SetPostProcessing(PostProcessing::High);
    // Both the amount and the drift feed the chromatic aberration, so the amount is set to 0 here
    // and the drift alone switches the keyword further down.
    rig.uber->amount = 0.0f;
    rig.tw.Frame();
    engine::Material& m = *rig.uber->uberMaterial();
    EXPECT_FALSE(m.IsKeywordEnabled("_CHROMATIC_ABERRATION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_VIGNETTE")) << "0.15 by default";
    EXPECT_FALSE(m.IsKeywordEnabled("_COLOR_GRADING"));

    rig.uber->colorDrift = 0.5f;
    rig.uber->vignettePower = 9.0f;
    rig.tw.Frame();
    EXPECT_TRUE(m.IsKeywordEnabled("_CHROMATIC_ABERRATION"));
    // A power of 9 is held at the upper limit of 6. The drift is scaled by 0.04 on its way to the
    // shader: 0.5 becomes 0.02.
    EXPECT_EQ(m.GetFloat("_VignettePower"), 6.0f);
    EXPECT_NEAR(m.GetVector("_ColorDrift").x, 0.02f, 1e-6f);

    // Someone else's switch stands until the wanted state changes.
    m.DisableKeyword("_CHROMATIC_ABERRATION");
    rig.tw.Frame();
    EXPECT_FALSE(m.IsKeywordEnabled("_CHROMATIC_ABERRATION"));
    // Uber compares the wanted state with the one it last set, not with the material. It takes a
    // frame with the drift at 0 and another with it above 0 to make a change that sets the keyword
    // again.
    rig.uber->colorDrift = 0.0f;
    rig.tw.Frame();
    rig.uber->colorDrift = 0.2f;
    rig.tw.Frame();
    EXPECT_TRUE(m.IsKeywordEnabled("_CHROMATIC_ABERRATION"));
}

// A strip whose pixel (column c, row from the top y) is (c % 16, y, c / 16) * 17.
std::unique_ptr<Texture2D> Strip(int width = 256, int height = 16) {
    auto t = std::make_unique<Texture2D>();
    t->name = "strip";
    t->width = width;
    t->height = height;
    // Four bytes a pixel in the order red, green, blue, alpha, row after row with the top row
    // first.
    t->pixels.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < width; ++c) {
            uint8_t* p = &t->pixels[(size_t(y) * width + c) * 4];
            // Steps of 17 spread 0..15 over 0..255 exactly, so each channel tells its own index.
            // Column 179 in row 7 is 11 * 16 + 3 and holds (51, 119, 187).
            p[0] = uint8_t(c % 16 * 17), p[1] = uint8_t(y * 17), p[2] = uint8_t(c / 16 * 17), p[3] = 255;
        }
    return t;
}

TEST(Uber, ALookupStripBecomesA3DTable) {
    UberRig rig;  // no mission: the table stays with the camera, without an error
    auto strip = Strip();
    rig.uber->SetLookupTexture(strip.get());
    engine::Texture3D* lut = rig.uber->converted3DLut();
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->width(), 16);
    EXPECT_EQ(lut->depth(), 16);
    // Texel (r, g, b) is the pixel at column r + 16 b of row g from the top (bottom-up 15 - g).
    for (auto [r, g, b] : {std::tuple{0, 0, 0}, {15, 0, 0}, {0, 15, 0}, {0, 0, 15}, {3, 7, 11}}) {
        // Texel (3, 7, 11) comes from column 3 + 16 * 11 = 179 in row 7. Three different indices
        // show up a swapped axis or a flipped green, which the corner texels alone might not.
        const auto& t = lut->at(r, g, b);
        EXPECT_EQ(t.r, r * 17);
        EXPECT_EQ(t.g, g * 17);
        EXPECT_EQ(t.b, b * 17);
    }
    rig.tw.Frame();
    engine::Material& m = *rig.uber->uberMaterial();
    EXPECT_TRUE(m.IsKeywordEnabled("_COLOR_GRADING"));
    EXPECT_EQ(m.GetTexture<engine::Texture3D>(engine::Shader::PropertyToID("_ClutTex")), lut);
    // These map a colour onto texel centres: 0 is read at 1/32 and 1 at 15/16 + 1/32 = 31/32.
    // Without them the ends of the range would be read at the table's edges.
    EXPECT_FLOAT_EQ(m.GetFloat("_Scale"), 15.0f / 16.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Offset"), 1.0f / 32.0f);

    // No strip after one: the identity table.
    rig.uber->SetLookupTexture(nullptr);
    lut = rig.uber->converted3DLut();
    ASSERT_NE(lut, nullptr);
    // In the identity table each texel holds its own colour, in the same steps of 17: index 15
    // gives 255 and index 7 gives 119.
    EXPECT_EQ(lut->at(15, 0, 7).r, 255);
    EXPECT_EQ(lut->at(15, 0, 7).g, 0);
    EXPECT_EQ(lut->at(15, 0, 7).b, 119);
}

TEST(Uber, BadStripsAreRefusedWithTheirTexts) {
    struct Case {
        int width, height, mips;
        bool readable;
        const char* error;
    };
    // Each strip breaks one rule and is right in all else, so the expected text names the true
    // cause: 15 rows where 256 columns ask for 16, a second mip level, or pixels that cannot be
    // read.
    const std::vector<Case> cases = {
        {256, 15, 1, true, "The height must equal the square root of the width."},
        {256, 16, 2, true, "Lookup texture must not have mipmaps"},
        {256, 16, 1, false, "make sure it is read/write enabled. Error: Texture 'strip' is not readable"},
    };
    for (const Case& c : cases) {
        UberRig rig;
        auto strip = Strip(c.width, c.height);
        strip->mipmapCount = c.mips;
        strip->isReadable = c.readable;
        rig.tw.log().ExpectError(c.error);
        rig.uber->SetLookupTexture(strip.get());
        EXPECT_EQ(rig.uber->converted3DLut(), nullptr) << c.error;
        rig.tw.Frame();
        EXPECT_FALSE(rig.uber->uberMaterial()->IsKeywordEnabled("_COLOR_GRADING"))
            << "nothing to grade through";
    }
}

TEST(Uber, WithoutThreeDTexturesGradingStaysOff) {
    UberRig rig;
    // A static switch, put back right after the call so that later tests have 3D textures again.
    // The strip is judged when it is set: the frame drawn afterwards, with support restored, still
    // has no table.
    engine::GraphicsCaps::supports3DTextures = false;
    auto strip = Strip();
    rig.tw.log().ExpectError("System does not support 3D textures");
    rig.uber->SetLookupTexture(strip.get());
    engine::GraphicsCaps::supports3DTextures = true;
    rig.tw.Frame();
    EXPECT_EQ(rig.uber->converted3DLut(), nullptr);
    EXPECT_FALSE(rig.uber->uberMaterial()->IsKeywordEnabled("_COLOR_GRADING"));
}

TEST(Uber, TheMissionOwnsTheSharedTable) {
    UberRig rig;
    GameObject* missionObject = GameObject::Create("Mission");
    // Never activated, so the mission itself does not start; the test sets `instance` by hand and
    // clears it at the end, before the object goes away with the world.
    missionObject->SetActive(false);
    game::MissionController* mission = missionObject->AddComponent<game::MissionController>();
    game::MissionController::instance = mission;

    auto strip = Strip();
    rig.uber->SetLookupTexture(strip.get());
    ASSERT_NE(mission->cachedLut(), nullptr);
    EXPECT_EQ(rig.uber->converted3DLut(), mission->cachedLut());

    GameObject* second = fxtest::CameraObject("MissileCamera");
    Uber* other = rig.Add(second);
    second->SetActive(true);
    other->SetLookupTexture(strip.get());  // reused silently: no "already cached"
    EXPECT_EQ(other->converted3DLut(), mission->cachedLut());

    // The camera that made the table goes first. The second camera's pointer must still lead to a
    // live table, because it belongs to the mission and not to its maker.
    engine::DestroyImmediate(rig.go);
    rig.tw.Frame();
    ASSERT_NE(other->converted3DLut(), nullptr) << "the first holder's end leaves the table to the others";
    EXPECT_EQ(other->converted3DLut(), mission->cachedLut());
    EXPECT_EQ(other->converted3DLut()->width(), 16);
    game::MissionController::instance = nullptr;
}

// A campaign map whose camera can be switched, to follow the current camera.
TEST(AnimatedBlur, FollowsTheCurrentCameraAndResetsTheOneItLeaves) {
    UberRig rig;
    GameObject* mapObject = GameObject::Create("Map");
    mapObject->SetActive(false);
    auto* map = mapObject->AddComponent<game::CampaignMapController>();
    // The map object is not activated and is made the current controller by hand. It gives the
    // blur a current camera that the test can change with one assignment.
    game::CampaignMapController::instance = map;
    auto* firstCam = rig.go->AddComponent<game::CampaignMapCamera>();
    map->campaignMapCamera = firstCam;

    GameObject* second = fxtest::CameraObject("MissileCamera");
    Uber* secondUber = rig.Add(second);
    auto* secondCam = second->AddComponent<game::CampaignMapCamera>();
    second->SetActive(true);

    GameObject* blurObject = GameObject::Create("Blur");
    blurObject->SetActive(false);
    auto* blur = blurObject->AddComponent<game::AnimatedBlur>();
    blur->alwaysUseCurrentCamera = true;
    // The fade takes 0.35 seconds, so the 30 frames run below, half a second, carry it to its end
    // value of 1.5.
    blur->animatedLerp._duration = 0.35f;
    blur->animatedLerp._animationCurveInstance._end = 1.5f;
    blurObject->SetActive(true);

    rig.tw.Frame();
    EXPECT_EQ(rig.uber->interpolation, 0.0f) << "reset when first found";
    blur->FadeIn();
    rig.tw.Frames(30);
    EXPECT_FLOAT_EQ(rig.uber->interpolation, 1.5f);

    // No new fade is started: within one frame the value reached so far passes to the new camera,
    // and the old one goes back to 0.
    map->campaignMapCamera = secondCam;
    rig.tw.Frame();
    EXPECT_EQ(rig.uber->interpolation, 0.0f) << "the camera left behind is unblurred";
    EXPECT_FLOAT_EQ(secondUber->interpolation, 1.5f);
    EXPECT_EQ(blur->mainCamera.get(), second->GetComponent<Camera>());
    game::CampaignMapController::instance = nullptr;
}

TEST(AnimatedBlur, ACameraWithoutUberIsReportedOnce) {
    test::TestWorld tw;
    GameObject* camObject = fxtest::CameraObject("PlainCamera");
    camObject->SetActive(true);
    GameObject* blurObject = GameObject::Create("Blur");
    blurObject->SetActive(false);
    auto* blur = blurObject->AddComponent<game::AnimatedBlur>();
    // The camera is given outright and no current-camera lookup is asked for, so the blur has to
    // deal with this one, which has no Uber.
    blur->mainCamera = camObject->GetComponent<Camera>();
    blurObject->SetActive(true);
    tw.log().ExpectError("Camera 'PlainCamera' has to have the 'Uber' component attached to it.");
    // Five frames give the error five chances to repeat; the count shows that it was logged once
    // and not on each frame.
    tw.Frames(5);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
}

}  // namespace
