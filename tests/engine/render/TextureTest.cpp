// Textures and materials as content: PNG files through stb_image, material assets naming them.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/ContentWorld.h"

using namespace engine;

namespace {

// Fills the whole picture with one opaque colour, four bytes a pixel, so 4 x 2 pixels take 32
// bytes with a row stride of 16. The fatal assertion needs a function returning void and ends just
// this helper, so the caller goes on even when the write fails.
void WritePng(const std::filesystem::path& file, int w, int h, uint8_t red) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 3] = 255;
    ASSERT_TRUE(stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4));
}

class TextureContent : public ::testing::Test {
protected:
    // Runs anew for each test. The types are registered first because the asset files name them by
    // string. `red.png` must be written before `cut.png`, which is made from its bytes. The string
    // with the false header gets its length, 33, spelled out: it contains zero bytes, and the
    // plain constructor would stop at the first.
    TextureContent() {
        RegisterRender(cw.types());
        WritePng(cw.assets() / "textures/ui/red.png", 4, 2, 200);
        WritePng(cw.assets() / "textures/huge.png", Texture2D::kMaxSide + 1, 1, 1);
        cw.Write("textures/broken.png", "\x89PNG\r\n\x1a\n but not really");
        // A header claiming 60000 x 60000 pixels, and a real picture cut after 30 bytes.
        cw.Write(
            "textures/claims.png",
            std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0\0\0\0\0", 33));
        // The signature, chunk length, chunk type and 13 header bytes take 29 bytes, so 30 keep
        // the picture's size but none of its pixels. The size is acceptable here and the failure
        // has to come from decoding.
        cw.Write("textures/cut.png",
                 test::TempFolder::Read(cw.assets() / "textures/ui/red.png").substr(0, 30));
    }
    test::ContentWorld cw;
};

TEST_F(TextureContent, APngLoadsOnceByItsNameUnderTextures) {
    Result<Texture2D*> t = Texture2D::Load("ui/red");
    ASSERT_TRUE(t) << t.error().ToString();
    EXPECT_EQ(t.value()->width, 4);
    EXPECT_EQ(t.value()->height, 2);
    // All pixels are alike, so the first byte is the red value 200 whichever row is stored first.
    EXPECT_EQ(t.value()->pixels[0], 200);
    // Equal pointers show that the second load returned the texture already held and made no new
    // one.
    EXPECT_EQ(Texture2D::Load("ui/red").value(), t.value());
}

TEST_F(TextureContent, MissingBrokenAndOversizedTexturesAreErrorsNamingTheFile) {
    // Each error must contain both `file` and `says`. The two size cases must report the
    // dimensions, 8193 being one more than the limit. The name that climbs out with ".." has to be
    // answered as no texture.
    struct Case {
        const char* name;
        const char* file;
        const char* says;
    } cases[] = {
        {"nothing", "textures", "no texture 'nothing' (no file textures/nothing.png)"},
        {"broken", "broken.png", "not a readable image"},
        {"huge", "huge.png", "texture of 8193 x 1 pixels (at most 8192 a side)"},
        {"claims", "claims.png", "texture of 60000 x 60000 pixels (at most 8192 a side)"},
        {"cut", "cut.png", "broken image: "},
        {"../config/x", "textures", "no texture"},
    };
    for (const Case& c : cases) {
        Result<Texture2D*> t = Texture2D::Load(c.name);
        ASSERT_FALSE(t) << c.name;
        EXPECT_NE(t.error().ToString().find(c.file), std::string::npos) << t.error().ToString();
        EXPECT_NE(t.error().ToString().find(c.says), std::string::npos) << t.error().ToString();
        // "broken image: " alone would satisfy the search above, so this makes sure that a reason
        // follows the colon.
        EXPECT_FALSE(t.error().ToString().ends_with(": ")) << "a reason is given: " << t.error().ToString();
    }
}

// Covers the way from JSON to a material: "color" and "emission" arrive as colours, the latter
// read back as `_EmissionColor`, and "mainTexture" is a name of the same form that
// `Texture2D::Load` takes.
TEST_F(TextureContent, MaterialAssetsSetTheirColoursAndTextureOrFailNamingTheTexture) {
    cw.Write("config/Crate.json",
             R"({"type": "Material", "fields": {"color": {"r": 1, "g": 0.5, "b": 0, "a": 1},
        "emission": {"r": 0, "g": 0, "b": 0.25, "a": 1}, "mainTexture": "ui/red", "transparent": true}})");
    cw.Write("config/Bad.json", R"({"type": "Material", "fields": {"mainTexture": "broken"}})");
    Result<Material*> m = cw.content().LoadAsset<Material>("Crate");
    ASSERT_TRUE(m) << m.error().ToString();
    EXPECT_EQ(m.value()->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.value()->GetColor("_EmissionColor"), Color(0, 0, 0.25f, 1));
    EXPECT_TRUE(m.value()->transparent);
    ASSERT_TRUE(m.value()->mainTexture);
    EXPECT_EQ(m.value()->mainTexture->width, 4);
    Material copy(*m.value());
    // Copying a material shares its texture: both point at the same object and the pixels are not
    // duplicated.
    EXPECT_EQ(copy.mainTexture.get(), m.value()->mainTexture.get());

    Result<Material*> bad = cw.content().LoadAsset<Material>("Bad");
    // A texture that can't be read fails the whole material, and the error carries the picture's
    // file name and not just the asset's.
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().ToString().find("broken.png"), std::string::npos) << bad.error().ToString();
}

TEST_F(TextureContent, ScenesNameBuiltInMeshesAndMaterialsAsAssets) {
    cw.Write("config/Cube.json", R"({"type": "Mesh", "fields": {"primitive": "Cube"}})");
    cw.Write("config/Red.json",
             R"({"type": "Material", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}}})");
    cw.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Box", "components": [
        {"type": "MeshFilter", "sharedMesh": {"asset": "Cube"}},
        {"type": "MeshRenderer", "materials": [{"asset": "Red"}]}]}]})");
    // The scene has to exist first, because `BuildScene` takes its number to know where the
    // objects go.
    const int scene = cw.world().CreateScene("Main", -1);
    auto built = cw.content().BuildScene("Main", scene);
    ASSERT_TRUE(built) << built.error().ToString();
    GameObject* box = built.value()[0];
    const Mesh* mesh = box->GetComponent<MeshFilter>()->sharedMesh.get();
    ASSERT_TRUE(mesh);
    // A cube has 6 faces of 2 triangles with 3 indices each, which makes 36.
    EXPECT_EQ(mesh->triangles.size(), 36u);
    EXPECT_EQ(box->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::red);
    EXPECT_EQ(box->GetComponent<MeshRenderer>()->localBounds().size(), Vector3(1, 1, 1));
}

}  // namespace
