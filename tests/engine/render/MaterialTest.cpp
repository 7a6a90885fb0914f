/*
 * Checks the property storage behind materials and property blocks: values reached by name or by
 * id, keywords, copies, and per-texture tiling. A name is turned into an id by
 * Shader::PropertyToID, and both routes must lead to the same value. The block tests build their
 * input with Filled and read it back with ExpectHolds, which must agree on how a number maps to a
 * property name and value. Copies are changed after they are made, to show that the original keeps
 * its own state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Shader;

namespace {

TEST(Material, PropertiesByNameAndIdAndKeywords) {
    Material m("Hull");
    EXPECT_FALSE(m.HasProperty("_SliceAmount"));
    // Reading a property that was never set is not an error: a float comes back as 0, and a colour
    // as (0, 0, 0, 0), so its alpha is 0 too.
    EXPECT_EQ(m.GetFloat("_SliceAmount"), 0.0f);
    m.SetFloat("_SliceAmount", 0.25f);
    // Set by name and read by id here, then the other way round for the colour, so neither route
    // can have storage of its own.
    const int slice = Shader::PropertyToID("_SliceAmount");
    EXPECT_TRUE(m.HasProperty(slice));
    EXPECT_EQ(m.GetFloat(slice), 0.25f);
    m.SetColor(Shader::PropertyToID("_EmissionColor"), Color::red);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::red);
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));

    m.EnableKeyword("_EMISSION");
    // Enabling a keyword twice must leave one entry; otherwise one DisableKeyword might not be
    // enough to switch it off.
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
    // The second write under the same name replaces 0.5 instead of adding another entry that a
    // lookup might miss.
    block.SetFloat("_EmissionMapIntensity", 0.75f);
    EXPECT_EQ(block.GetFloat("_EmissionMapIntensity"), 0.75f);
    EXPECT_TRUE(block.HasColor(Shader::PropertyToID("_Color")));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasFloat(Shader::PropertyToID("_EmissionMapIntensity")));
}

// A block of `n` values of each kind, the k-th of each kind under property "_P<base + k>".
MaterialPropertyBlock Filled(int n, int base) {
    MaterialPropertyBlock block;
    for (int k = 0; k < n; ++k) {
        const int id = Shader::PropertyToID("_P" + std::to_string(base + k));
        block.SetFloat(id, static_cast<float>(base + k));
        // The number goes into alpha, where ExpectHolds looks for it; the value for base 100 and k
        // 3 is 103 under "_P103". The three kinds share one id, so they must be told apart by kind
        // as well as by id.
        block.SetColor(id, Color(0.0f, 0.0f, 0.0f, static_cast<float>(base + k)));
        block.SetVector(id, engine::Vector4(static_cast<float>(base + k)));
    }
    return block;
}

// Holds exactly the values of `Filled(n, base)`, and nothing of the ids around them.
void ExpectHolds(const MaterialPropertyBlock& block, int n, int base) {
    // Starts 12 ids before the block and ends 12 after it. For n 4 and base 100 that is "_P88" to
    // "_P115", with "_P100" to "_P103" expected to be set and the rest absent.
    for (int k = -12; k < n + 12; ++k) {
        const int id = Shader::PropertyToID("_P" + std::to_string(base + k));
        const bool set = k >= 0 && k < n;
        EXPECT_EQ(block.HasFloat(id), set) << base + k;
        EXPECT_EQ(block.HasColor(id), set) << base + k;
        EXPECT_EQ(block.HasVector(id), set) << base + k;
        // An absent property would read as a default value, so for those ids the Has checks are
        // the whole test.
        if (!set) continue;
        EXPECT_EQ(block.GetFloat(id), static_cast<float>(base + k));
        EXPECT_EQ(block.GetColor(id).a, static_cast<float>(base + k));
        EXPECT_EQ(block.GetVector(id).w, static_cast<float>(base + k));
    }
}

// Blocks small enough to sit in place and ones that outgrow it, copied over each other and
// refilled: every copy and refill holds what it was given, whatever the target held before.
TEST(MaterialPropertyBlock, CopiesAndRefillsHoldTheirValuesAcrossAnySize) {
    // The two loops pair each size with each other and with itself, 36 pairs in all, so a block is
    // copied onto smaller, equal and larger ones, and empty ones take part on both sides.
    const int sizes[] = {0, 1, 2, 4, 5, 9};
    for (int from : sizes)
        for (int onto : sizes) {
            SCOPED_TRACE("a block of " + std::to_string(from) + " onto one of " + std::to_string(onto));
            const MaterialPropertyBlock source = Filled(from, 100);
            MaterialPropertyBlock target = Filled(onto, 200);
            target = source;
            ExpectHolds(target, from, 100);
            // Assignment must leave its source whole, not move the values out of it.
            ExpectHolds(source, from, 100);
            // Copies the block that was itself just assigned to, so a wrong count or leftover
            // state from the assignment would show up here.
            const MaterialPropertyBlock copied(target);
            ExpectHolds(copied, from, 100);
            // Cleared and refilled in place, as a renderer's block is every frame.
            target.Clear();
            EXPECT_TRUE(target.isEmpty());
            for (int k = 0; k < onto; ++k) {
                const int id = Shader::PropertyToID("_P" + std::to_string(300 + k));
                target.SetFloat(id, static_cast<float>(300 + k));
                target.SetColor(id, Color(0.0f, 0.0f, 0.0f, static_cast<float>(300 + k)));
                target.SetVector(id, engine::Vector4(static_cast<float>(300 + k)));
            }
            // When onto is 0 the refill loop does nothing, and this checks that the cleared block
            // has none of "_P288" to "_P311".
            ExpectHolds(target, onto, 300);
        }
}

}  // namespace

namespace {

TEST(Material, NamedTextureTilingAndTheMainTexture) {
    Material m("Beam");
    // A texture name that was never given a tiling reads as scale 1 and offset 0, which leaves
    // texture coordinates unchanged.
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
    // Writes the field directly and reads it by name: the two must stay in step in both
    // directions, not just when the setter is used.
    m.mainTextureOffset = {2.0f, 0.0f};
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), engine::Vector2(2.0f, 0.0f));

    Material copy(m);
    EXPECT_EQ(copy.GetTextureScale("_BlendTex"), engine::Vector2(3.0f, 1.0f));
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), engine::Vector2(40.0f, 1.0f));
}

}  // namespace
