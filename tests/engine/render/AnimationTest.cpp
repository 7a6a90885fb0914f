/*
 * Writes small JSON files into a temporary content world and loads them, checking that a clip's
 * length reaches the Animation component that refers to it by asset name, and that a negative
 * length fails the load.
 */
#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/render/Animation.h"
#include "tests/support/ContentWorld.h"

namespace {

TEST(Animation, AClipsLengthComesFromContentAndANegativeOneIsRefused) {
    test::ContentWorld cw;
    // The content names its types as strings, so they are registered before anything is loaded.
    engine::RegisterEngine(cw.types());
    cw.Write("config/Portal_Open.json", R"({"type": "AnimationClip", "fields": {"length": 2}})");
    cw.Write("config/Broken.json", R"({"type": "AnimationClip", "fields": {"length": -1}})");
    cw.Write("templates/Portal.json", R"({"name": "Portal", "active": false,
        "components": [{"type": "Animation", "clip": {"asset": "Portal_Open"}}]})");
    auto portal = cw.content().LoadTemplate("Portal");
    ASSERT_TRUE(portal.ok()) << portal.error().ToString();
    const auto* animation = portal.value()->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->clip);
    EXPECT_EQ(animation->clip->length, 2.0f);
    auto broken = cw.content().LoadAsset("Broken");
    ASSERT_FALSE(broken.ok());
    // The error names the offending field, which tells this refusal from a missing file or an
    // unknown type.
    EXPECT_EQ(broken.error().field, "length");
}

}  // namespace
