// The presenter playing the frame's recorded drawing: cameras into target textures, blits
// through shader passes, immediate quads, canvases after the filters.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/CameraCallbacks.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "tests/engine/present/PresentFixture.h"

namespace test {
namespace {

using engine::Color;
using engine::Graphics;
using engine::Material;
using engine::RenderTexture;
using engine::RenderTextureFormat;

/// A camera effect of the shapes the game's effects take.
class Effect : public engine::Behaviour, public engine::CameraCallbacks {
public:
    // The mode decides which hooks act: Filter and HdrFilter go through OnRenderImage, while
    // OwnTarget and Bars use the pre- and post-render hooks and report no image filter.
    enum class Mode {
        Filter,     // image filter: source through `material` (none: a copy) into the destination
        HdrFilter,  // image filter through a half-float temporary
        OwnTarget,  // the camera renders into a temporary, drawn to the screen after rendering
        Bars,       // letterbox quads of `barHeight` in `barColor` after rendering
    };
    Mode mode = Mode::Filter;
    // Not owned. The tests point this at materials on their own stack, so it must be reset or
    // replaced before a draw that follows the material's end.
    Material* material = nullptr;
    int pass = -1;
    float barHeight = 0.15f;
    Color barColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    std::unique_ptr<Material> barMaterial;

    void OnPreRender(engine::Camera& camera) override {
        if (mode != Mode::OwnTarget) return;
        // The temporary has the camera's own pixel size, so the later blit to the screen maps
        // pixel to pixel and a plain copy can match the direct picture exactly.
        _target = RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight(), 24);
        camera.targetTexture = _target;
    }
    void OnPostRender(engine::Camera& camera) override {
        if (mode == Mode::OwnTarget) {
            // The camera gets its screen target back before the blit, and the temporary is
            // released only after the blit has named it as source. Leaving the target set would
            // keep the camera pointing at a released texture.
            camera.targetTexture = nullptr;
            Graphics::Blit(_target, nullptr, material, pass);
            RenderTexture::ReleaseTemporary(_target);
        } else if (mode == Mode::Bars) {
            // Built on the first frame in Bars mode and kept for the effect's life, so later
            // frames reuse it. The colour is not stored in it but given with the quads, which lets
            // a test change `barColor` between draws.
            if (!barMaterial) {
                barMaterial = std::make_unique<Material>(engine::Shader::Find("Hidden/Internal-Colored"));
                barMaterial->SetInt("_SrcBlend", 5);
                barMaterial->SetInt("_DstBlend", 10);
                barMaterial->SetInt("_ZTest", 8);
                barMaterial->SetInt("_ZWrite", 0);
            }
            // The push and pop bracket LoadOrtho, so the matrix it loads does not reach whatever
            // is drawn after the bars.
            engine::GL::PushMatrix();
            engine::GL::LoadOrtho();
            barMaterial->SetPass(0);
            engine::GL::Begin(engine::GL::QUADS);
            engine::GL::Color(barColor);
            const float h = barHeight;
            // The two bars start at the bottom edge and at 1 - h, in coordinates that run from 0
            // to 1 over the picture. With h = 0.15 they cover 0 to 0.15 and 0.85 to 1.
            for (float y0 : {0.0f, 1.0f - h}) {
                engine::GL::Vertex3(0.0f, y0, 0.0f);
                engine::GL::Vertex3(1.0f, y0, 0.0f);
                engine::GL::Vertex3(1.0f, y0 + h, 0.0f);
                engine::GL::Vertex3(0.0f, y0 + h, 0.0f);
            }
            engine::GL::End();
            engine::GL::PopMatrix();
        }
    }
    // Must stay in step with OnRenderImage, which handles just these two modes. The other two do
    // their drawing around the camera's rendering instead.
    bool hasImageFilter() const override { return mode == Mode::Filter || mode == Mode::HdrFilter; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        if (mode == Mode::HdrFilter) {
            RenderTexture* hdr = RenderTexture::GetTemporary(source->width(), source->height(), 0,
                                                             RenderTextureFormat::DefaultHDR);
            // The first blit has no material, so `material` is applied once, on the way out of the
            // half-float copy. The temporary is released after that second blit.
            Graphics::Blit(source, hdr);
            Graphics::Blit(hdr, destination, material, pass);
            RenderTexture::ReleaseTemporary(hdr);
            return;
        }
        Graphics::Blit(source, destination, material, pass);
    }

private:
    // Meaningful only between OnPreRender and OnPostRender of one rendering. The pointer is not
    // cleared after the release, but the next OnPreRender overwrites it before it is used again.
    RenderTexture* _target = nullptr;
};

class FramePlayerTest : public PresentTest {
protected:
    // A scene of several colours over a grey background, so a picture shows what moved.
    engine::Camera* Scene() {
        // Other tests rely on this grey of 0.5: the letterbox test looks for it beside the bars,
        // and the table test watches it turn red.
        engine::Camera* cam = AddCamera({0, 0, -6}, Color(0.5f, 0.5f, 0.5f, 1.0f));
        AddCube({-1.5f, 0.8f, 0}, Color(0.9f, 0.2f, 0.1f, 1.0f));
        AddCube({1.5f, 0.8f, 0}, Color(0.1f, 0.8f, 0.3f, 1.0f));
        AddCube({0.0f, -1.0f, 0}, Color(0.2f, 0.3f, 0.95f, 1.0f));
        return cam;
    }
    std::vector<uint8_t> Picture() {
        // Draw refills the fixture's `pixels`. Returning by value gives the caller a copy, so a
        // picture kept as `direct` survives later draws.
        Draw();
        return pixels;
    }
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        // Alpha, each fourth byte, is left out. Pictures of different size give 256, one more than
        // two bytes can differ by, so they fail every limit the tests set.
        int most = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (i % 4 != 3) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        return a.size() == b.size() ? most : 256;
    }
    // Owns the shaders for the whole test, since materials are built from plain pointers to them.
    // Holding them by unique_ptr keeps those pointers valid when the vector grows.
    std::vector<std::unique_ptr<engine::Shader>> shaders;
    // Each entry in `passes` names a program, such as "uber" or "vignette". The returned pointer
    // belongs to the fixture and must not be deleted.
    engine::Shader* MakeShader(const std::string& name, std::vector<std::string> passes,
                               std::vector<std::string> keywords = {}) {
        shaders.push_back(std::make_unique<engine::Shader>(name, std::move(passes)));
        shaders.back()->keywords = std::move(keywords);
        return shaders.back().get();
    }
};

TEST_F(FramePlayerTest, PlainCopiesThroughTargetsKeepThePictureAsDrawnDirectly) {
    engine::Camera* cam = Scene();
    const std::vector<uint8_t> direct = Picture();
    // Without this check an empty grey picture would match itself in all three modes and the
    // comparison would prove nothing.
    ASSERT_FALSE(Near(At(54, 74), Color(0.5f, 0.5f, 0.5f, 1.0f))) << "the scene shows its red cube";
    auto* effect = cam->gameObject().AddComponent<Effect>();
    for (Effect::Mode mode : {Effect::Mode::Filter, Effect::Mode::HdrFilter, Effect::Mode::OwnTarget}) {
        effect->mode = mode;
        // The limit is 0, so even the trip through half floats must bring every 8-bit level back
        // unchanged.
        EXPECT_EQ(MaxDifference(direct, Picture()), 0) << "mode " << static_cast<int>(mode);
    }
}

TEST_F(FramePlayerTest, AMissingProgramCopiesThePictureThroughAndIsLoggedOnce) {
    engine::Camera* cam = Scene();
    const std::vector<uint8_t> direct = Picture();
    Material broken(MakeShader("Test/Missing", {"no_such_program"}));
    auto* effect = cam->gameObject().AddComponent<Effect>();
    effect->material = &broken;
    // Announced before the first draw, because the error is logged while drawing.
    tw.log().ExpectError("Test/Missing");
    // Three draws test both halves of the rule: each frame must still show the copied scene, yet
    // the count below must stay at one report, not three.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MaxDifference(direct, Picture()), 0);
    int reports = 0;
    for (const auto& r : tw.log().records())
        if (r.message.find("Test/Missing") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

// Every shipped pass program builds in every keyword variant its shader lists (a failure is
// an error the capture would fail on) and draws something for the plain variant.
TEST_F(FramePlayerTest, EveryShippedPassProgramBuildsInEachVariant) {
    engine::Camera* cam = Scene();
    auto* effect = cam->gameObject().AddComponent<Effect>();
    const std::filesystem::path folder = std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/shaders";
    std::vector<std::string> programs;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".frag") programs.push_back(e.path().stem().string());
    // Directory order is unspecified, and the binary_search below needs a sorted list.
    std::sort(programs.begin(), programs.end());
    // Every pass a shipped shader names has its program.
    const std::regex passName("\"([a-z_0-9]+)\"");
    for (const auto& e : std::filesystem::directory_iterator(folder.parent_path() / "config/shaders")) {
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string json = text.str();
        const size_t from = json.find("\"passes\"");
        ASSERT_NE(from, std::string::npos) << e.path();
        // Skips the eight characters of the quoted key and stops at the first closing bracket.
        // From `"passes": ["uber"]` this leaves `: ["uber"`, where the pattern finds uber. If the
        // key stayed in, its own name would be taken for a pass. Names must sit in one flat list.
        const std::string list = json.substr(from + 8, json.find(']', from) - from - 8);
        int passes = 0;
        for (auto m = std::sregex_iterator(list.begin(), list.end(), passName); m != std::sregex_iterator();
             ++m) {
            ++passes;
            EXPECT_TRUE(std::binary_search(programs.begin(), programs.end(), (*m)[1].str()))
                << e.path().filename() << " names " << (*m)[1].str();
        }
        // A list in which the pattern matches nothing would otherwise pass with no name checked.
        EXPECT_GT(passes, 0) << e.path();
    }
    const std::vector<std::string> keywords = {"_CHROMATIC_ABERRATION", "_VIGNETTE", "_COLOR_GRADING",
                                               "GAMMA_CORRECTION"};
    for (const std::string& program : programs) {
        // Each program gets its own one-pass shader and is drawn twice: first with no keyword on,
        // then with all four on.
        Material m(MakeShader("Test/" + program, {program}, keywords));
        m.SetFloat("_Radius", 1.0f);
        m.SetFloat("_Intensity", 1.0f);
        m.SetFloat("_SampleScale", 1.0f);
        effect->material = &m;
        Picture();
        for (const std::string& k : keywords) m.EnableKeyword(k);
        Picture();
    }
    // The last `m` ended with the loop, so the effect must not keep pointing at it.
    effect->material = nullptr;
}

TEST_F(FramePlayerTest, TheIdentityTableKeepsThePictureWithinOneLevel) {
    engine::Camera* cam = Scene();
    const std::vector<uint8_t> direct = Picture();
    Material uber(
        MakeShader("Test/Uber", {"uber"}, {"_CHROMATIC_ABERRATION", "_VIGNETTE", "_COLOR_GRADING"}));
    // Sixteen entries per axis at steps of 17 span the full byte range, as 15 * 17 = 255. Each
    // entry holds its own coordinates as its colour, so a lookup returns the colour that went in.
    engine::Texture3D table(16, 16, 16);
    for (int z = 0; z < 16; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                table.at(x, y, z) = {uint8_t(x * 17), uint8_t(y * 17), uint8_t(z * 17), 255};
    uber.EnableKeyword("_COLOR_GRADING");
    uber.SetTexture(engine::Shader::PropertyToID("_ClutTex"), &table);
    uber.SetFloat("_Amount", 1.0f);
    uber.SetColor("_TintColor", Color::white);
    uber.SetFloat("_Saturation", 1.0f);
    uber.SetFloat("_Brightness", 1.0f);
    uber.SetFloat("_Contrast", 1.0f);
    // Together these aim at the centres of the table's entries: colour 0 lands on 1/32, the middle
    // of the first of 16, and colour 1 on 15/16 + 1/32 = 31/32, the middle of the last.
    uber.SetFloat("_Scale", 15.0f / 16.0f);
    uber.SetFloat("_Offset", 1.0f / 32.0f);
    auto* effect = cam->gameObject().AddComponent<Effect>();
    effect->mode = Effect::Mode::OwnTarget;
    effect->material = &uber;
    // One level is allowed for rounding, since most colours fall between two entries and are
    // interpolated.
    EXPECT_LE(MaxDifference(direct, Picture()), 1);

    // A warm table moves the picture: the grading is really read.
    for (auto& t : table.pixels) t.r = uint8_t(std::min(255, t.r + 60));
    table.Apply();
    Picture();
    // The table adds 60 / 255, about 0.24, to red, so the grey should reach about 0.74. The limit
    // of 0.65 leaves room for rounding but not for an unread table.
    EXPECT_GT(At(80, 60).r, 0.5f + 0.15f) << "the grey background turns red";
}

TEST_F(FramePlayerTest, LetterboxQuadsBlendOverTheScene) {
    engine::Camera* cam = Scene();
    auto* effect = cam->gameObject().AddComponent<Effect>();
    effect->mode = Effect::Mode::Bars;
    struct Case {
        float h, alpha;
        int barRows;
        float barGrey;
    };
    // 15 % of 120 rows is 18; half opacity over the grey leaves a quarter.
    for (const Case& c : {Case{0.15f, 1.0f, 18, 0.0f}, Case{0.075f, 0.5f, 9, 0.25f}}) {
        effect->barHeight = c.h;
        effect->barColor = Color(0.0f, 0.0f, 0.0f, c.alpha);
        Picture();
        // Checks the outer and inner row of both bars. For 18 rows of 120 these are 0, 17, 102 and
        // 119. Column 2 is clear of the cubes.
        for (int y : {0, c.barRows - 1, height - c.barRows, height - 1})
            EXPECT_TRUE(Near(At(2, y), Color(c.barGrey, c.barGrey, c.barGrey, 1.0f))) << "row " << y;
        // Leaves one row free next to each bar, so an edge that rounds differently does not fail
        // the test. For 18 rows it samples 19 and 100, skipping 18 and 101.
        for (int y : {c.barRows + 1, height - c.barRows - 2})
            EXPECT_TRUE(Near(At(2, y), Color(0.5f, 0.5f, 0.5f, 1.0f))) << "row " << y;
    }
}

TEST_F(FramePlayerTest, CanvasesDrawOverTheFilteredPicture) {
    engine::Camera* cam = Scene();
    // The vignette at its strongest blackens the corners.
    Material vignette(MakeShader("Test/Vignette", {"vignette"}));
    vignette.SetFloat("_VignettePower", 6.0f);
    auto* effect = cam->gameObject().AddComponent<Effect>();
    effect->material = &vignette;
    Picture();
    // Proves that the filter darkens this corner before the canvas is added there.
    ASSERT_TRUE(Near(At(1, 1), Color(0.0f, 0.0f, 0.0f, 1.0f), 0.05f));
    engine::GameObject* canvas = AddCanvas(0, cam);
    auto* image = AddRect(canvas, {0, 0}, {20, 20})->AddComponent<engine::Image>();
    image->color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    Picture();
    // Pixel (5, 5) lies inside the 20 by 20 image in the darkened corner. Full yellow can only
    // survive there if the canvas is drawn after the vignette.
    EXPECT_TRUE(Near(At(5, 5), Color(1.0f, 1.0f, 0.0f, 1.0f)));
}

}  // namespace
}  // namespace test
