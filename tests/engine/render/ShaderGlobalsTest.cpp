/*
 * Follows one global texture name through being unset, set, destroyed, set again and cleared,
 * reading it back after each step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ShaderGlobals, AGlobalTextureIsSetReplacedClearedAndReadsAsNoneOnceGone) {
    test::TestWorld tw;
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_Cube"), nullptr);
    auto sky = std::make_unique<engine::Texture2D>();
    engine::Texture2D other;
    engine::Shader::SetGlobalTexture("_Cube", sky.get());
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_Cube"), sky.get());
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_Other"), nullptr);
    // The name is still set when its texture dies. The lookup must then give null and not the old
    // address.
    sky.reset();
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_Cube"), nullptr) << "a destroyed texture is not kept";
    engine::Shader::SetGlobalTexture("_Cube", &other);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_Cube"), &other);
    engine::Shader::SetGlobalTexture("_Cube", nullptr);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_Cube"), nullptr);
}

}  // namespace
