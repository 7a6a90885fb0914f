// The second mission's animated scenery as the shipped scene plays it headless: the hazard band
// on the headquarters scrolls along its length, the build pads' glow pulses, and the sky dome
// turns through the wave's cut scene.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/fx/MaterialAnimators.h"
#include "game/fx/TextureAnimators.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace engine;

namespace {

/// mission_02 loaded alone; with `cinematic`, the script that starts its first wave plays.
struct MissionTwo {
    test::ContentWorld cw;
    explicit MissionTwo(bool cinematic) {
        test::PrepareShippedGame(cw);
        LoadPhysicsSettings(cw.assets() / "config/physics.json");
        EXPECT_TRUE(SceneManager::LoadScene("mission_02"));
        if (!cinematic) return;
        auto script = InputScript::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) /
                                        "tests/scripts/mission_02_cinematic.json");
        EXPECT_TRUE(script.ok()) << script.error().ToString();
        if (script.ok()) InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    }
    /// The renderer at `path` under the scene object named `root`.
    static Renderer* RendererOf(const char* root, const char* path) {
        GameObject* o = GameObject::Find(root);
        Transform* t = o ? o->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<Renderer>() : nullptr;
    }
};

TEST(MissionTwoScenery, TheHeadquartersHazardBandScrollsAlongItsLengthWhileSeen) {
    MissionTwo m(false);
    m.cw.tw().Frames(30);  // the strategic view, the band in sight
    Renderer* found = MissionTwo::RendererOf("HQ", "HazardBand");
    ASSERT_NE(found, nullptr);
    Renderer& band = *found;
    ASSERT_NE(band.gameObject().GetComponent<game::TextureOffsetAnimator>(), nullptr);
    ASSERT_TRUE(band.isVisible());
    ASSERT_NE(band.material()->mainTexture.get(), nullptr) << "the stripes' picture loads";
    const Vector2 before = band.material()->mainTextureOffset;
    const float t0 = Time::time();
    m.cw.tw().Frames(30);
    const Vector2 after = band.material()->mainTextureOffset;
    const float t1 = Time::time();
    // Along the band (the top face's v), half a tile a second; across it stays put.
    EXPECT_NEAR(after.y - before.y, 0.5f * (t1 - t0), 1e-4f);
    EXPECT_NEAR(after.y, 0.5f * t1, 1e-4f);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.x, 0.0f);
}

TEST(MissionTwoScenery, EveryBuildPadsGlowPulsesItsTintAlphaBetweenItsBounds) {
    MissionTwo m(false);
    const char* glows[] = {"BuildPoints/BuildPoint1/Glow", "BuildPoints/BuildPoint2/Glow",
                           "BuildPoints/BuildPoint3/Glow"};
    float lowest[3] = {2, 2, 2}, highest[3] = {-1, -1, -1};
    // Over a little more than a whole pulse (3.3 s up and back), sampled every 10 frames.
    for (int step = 0; step < 24; ++step) {
        m.cw.tw().Frames(10);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(glows[i]);
            Renderer* found = MissionTwo::RendererOf("TowerSpawner", glows[i]);
            ASSERT_NE(found, nullptr);
            Renderer& glow = *found;
            const auto* pulse = glow.gameObject().GetComponent<game::GlowingAnimation>();
            ASSERT_NE(pulse, nullptr);
            const Color tint = glow.material()->GetColor("_TintColor");
            EXPECT_FLOAT_EQ(tint.a, pulse->currentAlpha()) << "the alpha drawn is the pulse's";
            EXPECT_EQ(Color(tint.r, tint.g, tint.b, 1.0f), Color::white) << "the glow keeps its colour";
            ASSERT_TRUE(glow.material()->transparent) << "only a see-through surface shows its alpha";
            lowest[i] = std::min(lowest[i], tint.a);
            highest[i] = std::max(highest[i], tint.a);
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(glows[i]);
        EXPECT_GE(lowest[i], 0.2f - 1e-5f);
        EXPECT_LE(highest[i], 1.0f + 1e-5f);
        EXPECT_LT(lowest[i], 0.3f) << "it dims";
        EXPECT_GT(highest[i], 0.9f) << "and brightens again";
    }
}

TEST(MissionTwoScenery, TheSkyDomeTurnsThroughTheCutScene) {
    MissionTwo m(true);
    m.cw.tw().Frames(200);  // the cut scene's hold, looking out over the horizon
    GameObject* dome = GameObject::Find("SkyDome");
    ASSERT_NE(dome, nullptr);
    const auto* turn = dome->GetComponent<game::SkyboxRotation>();
    ASSERT_NE(turn, nullptr);
    ASSERT_TRUE(dome->GetComponent<Renderer>()->isVisible()) << "the dome is in the shot";
    const float a0 = turn->angle();
    const float y0 = dome->transform().eulerAngles().y;
    m.cw.tw().Frames(120);
    const float a1 = turn->angle();
    // 0.8 degrees a second over two seconds of game time.
    EXPECT_NEAR(a1 - a0, 0.8f * 2.0f, 1e-3f);
    EXPECT_NEAR(dome->transform().eulerAngles().y - y0, a1 - a0, 1e-2f) << "the dome turns with the angle";
    EXPECT_NEAR(dome->transform().eulerAngles().y, a1, 1e-2f);
    EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_Rotation"), a1);
}

}  // namespace
