#include <gtest/gtest.h>

#include "engine/render/Material.h"

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Shader;

namespace {

TEST(Material, PropertiesByNameAndIdAndKeywords) {
    Material m("Hull");
    EXPECT_FALSE(m.HasProperty("_SliceAmount"));
    EXPECT_EQ(m.GetFloat("_SliceAmount"), 0.0f);
    m.SetFloat("_SliceAmount", 0.25f);
    const int slice = Shader::PropertyToID("_SliceAmount");
    EXPECT_TRUE(m.HasProperty(slice));
    EXPECT_EQ(m.GetFloat(slice), 0.25f);
    m.SetColor(Shader::PropertyToID("_EmissionColor"), Color::red);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::red);
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));

    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.shaderKeywords().size(), 1u);

    Material copy(m);
    EXPECT_EQ(copy.name, "Hull (Instance)");
    copy.SetFloat(slice, 1.0f);
    copy.DisableKeyword("_EMISSION");
    EXPECT_EQ(m.GetFloat(slice), 0.25f) << "a copy is independent";
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(copy.IsKeywordEnabled("_EMISSION"));
}

TEST(MaterialPropertyBlock, ClearKeepsNothingButTheRoom) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_EmissionMapIntensity", 0.5f);
    block.SetColor("_Color", Color::white);
    block.SetFloat("_EmissionMapIntensity", 0.75f);
    EXPECT_EQ(block.GetFloat("_EmissionMapIntensity"), 0.75f);
    EXPECT_TRUE(block.HasColor(Shader::PropertyToID("_Color")));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasFloat(Shader::PropertyToID("_EmissionMapIntensity")));
}

}  // namespace

namespace {

TEST(Material, NamedTextureTilingAndTheMainTexture) {
    Material m("Beam");
    EXPECT_EQ(m.GetTextureScale("_BlendTex"), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(m.GetTextureOffset("_BlendTex"), engine::Vector2(0.0f, 0.0f));
    m.SetTextureScale("_BlendTex", {3.0f, 1.0f});
    m.SetTextureOffset("_BlendTex", {0.0f, -0.5f});
    EXPECT_EQ(m.GetTextureScale("_BlendTex"), engine::Vector2(3.0f, 1.0f));
    EXPECT_EQ(m.GetTextureOffset("_BlendTex"), engine::Vector2(0.0f, -0.5f));
    EXPECT_EQ(m.mainTextureScale, engine::Vector2(1.0f, 1.0f)) << "another texture leaves the main one";

    // The main texture by name is the one the presenter draws.
    m.SetTextureScale("_MainTex", {40.0f, 1.0f});
    m.SetTextureOffset("_MainTex", {-5.0f, 0.0f});
    EXPECT_EQ(m.mainTextureScale, engine::Vector2(40.0f, 1.0f));
    EXPECT_EQ(m.mainTextureOffset, engine::Vector2(-5.0f, 0.0f));
    m.mainTextureOffset = {2.0f, 0.0f};
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), engine::Vector2(2.0f, 0.0f));

    Material copy(m);
    EXPECT_EQ(copy.GetTextureScale("_BlendTex"), engine::Vector2(3.0f, 1.0f));
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), engine::Vector2(40.0f, 1.0f));
}

}  // namespace
