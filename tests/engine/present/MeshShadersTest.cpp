// Materials that name a shader, drawn on meshes by its own programs: the material's floats,
// colours, vectors and array elements reach the program's uniforms of the same names, and a
// pass whose program is missing is reported once and drawn as a plain surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/present/PresentFixture.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector3;

class MeshShaders : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        saved = engine::Paths::assetsRoot();
        // The program under test, in an assets folder of its own.
        TempFolder::Write(folder.assets() / "shaders" / "probe.frag", R"(in vec4 vColor;
uniform float _Level;
uniform vec4 _Tint;
uniform vec4 _Offset;
uniform float _Weights[3];
out vec4 outColor;
void main() { outColor = vec4(_Level, _Tint.g + _Weights[2], _Offset.z + _Weights[0], 1.0); }
)");
        engine::Paths::SetAssetsRoot(folder.assets());
    }
    void TearDown() override { engine::Paths::SetAssetsRoot(saved); }

    TempFolder folder;
    std::filesystem::path saved;
};

TEST_F(MeshShaders, TheMaterialsValuesReachTheProgramsUniformsByName) {
    AddCamera({0, 0, -5}, Color::black);
    engine::Shader probe("Test/Probe", {"probe"});
    engine::MeshRenderer* cube = AddCube({0, 0, 0}, Color::white);
    engine::Material* m = cube->sharedMaterial();
    m->shaderAsset = &probe;
    m->SetFloat("_Level", 0.25f);
    m->SetColor("_Tint", Color(0.0f, 0.5f, 0.0f, 1.0f));
    m->SetVector("_Offset", engine::Vector4(0.0f, 0.0f, 0.5f, 0.0f));
    m->SetFloat("_Weights2", 0.25f);  // the array's last element
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.5f, 0.5f), Color(0.25f, 0.75f, 0.5f, 1.0f), 0.02f))
        << "float, colour, vector and array element; an unset element reads 0";
    m->SetFloat("_Weights0", 0.25f);
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.5f, 0.5f), Color(0.25f, 0.75f, 0.75f, 1.0f), 0.02f))
        << "written each frame";
    EXPECT_TRUE(Near(AtFraction(0.05f, 0.5f), Color::black)) << "only the mesh";
}

TEST_F(MeshShaders, AMissingPassIsReportedOnceAndDrawnAsAPlainSurface) {
    AddCamera({0, 0, -5}, Color::black);
    engine::RenderSystem::Of(tw.world()).ambientLight = Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Shader broken("Test/Broken", {"no_such_pass"});
    engine::MeshRenderer* cube = AddCube({0, 0, 0}, Color::red);
    cube->sharedMaterial()->shaderAsset = &broken;
    tw.log().ExpectError("The shader 'Test/Broken' pass 0 has no program");
    Draw();
    const Color c = AtFraction(0.5f, 0.5f);
    EXPECT_GT(c.r, 0.5f) << "the lit surface in the material's colour";
    EXPECT_LT(c.g, 0.2f);
    Draw();
    const auto& records = tw.log().records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const auto& r) { return r.message.find("Test/Broken") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace test
