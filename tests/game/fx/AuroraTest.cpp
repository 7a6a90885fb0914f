// The aurora on a sky dome: its tint cycles through its gradient, fades while the player flies
// the camera missile above it once the flight box has appeared, comes back in one frame when
// the flight ends and resumes its cycle where it left.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/input/InputScript.h"
#include "engine/math/Gradient.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/LevelTime.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/TVMissileOcclusionBox.h"
#include "game/fx/Aurora.h"
#include "game/fx/TextureAnimators.h"
#include "tests/game/camera/NavigatorFixture.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace engine;

namespace {

constexpr float kCycle = 4.0f;  // seconds per gradient cycle

/// The navigator's mission with a flight box that plays a one-second appearing animation, and
/// an aurora on a dome around the whole scene at `auroraHeight`.
struct AuroraScene : test::NavigatorFixture {
    Material material{"Aurora"};
    game::Aurora* aurora = nullptr;
    game::TVMissile* missile = nullptr;

    explicit AuroraScene(float auroraHeight) {
        GameObject& box = navigator->tvMissileOcclusionBoxTemplate->gameObject();
        GameObject* visual = GameObject::Create("Visual");
        visual->transform().SetParent(&box.transform());
        visual->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
        auto* appearing = visual->AddComponent<game::TextureGeneralAnimator>();
        appearing->_duration = 1.0f;
        navigator->tvMissileOcclusionBoxTemplate->_textureGeneralAnimator = appearing;

        material.SetColor("_TintColor", Color(1.0f, 1.0f, 1.0f, 0.8f));
        GameObject* dome = GameObject::Create("Aurora");
        dome->SetActive(false);
        dome->transform().SetPosition({0, auroraHeight, 0});
        dome->transform().SetLocalScale({3000, 3000, 3000});
        dome->AddComponent<MeshFilter>()->sharedMesh = cube.get();
        dome->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
        aurora = dome->AddComponent<game::Aurora>();
        aurora->_duration = kCycle;
        // Red follows the cycle's phase; alpha stays 0.8.
        aurora->_gradient = Gradient({{Color(0, 0, 0, 1), 0.0f}, {Color(1, 0, 0, 1), 1.0f}}, {{0.8f, 0.0f}});
        dome->SetActive(true);
        Start();
        EnterGunnerView();
        missile = test::UnlaunchedMissile("Missile");
    }
    /// The phase of the cycle the aurora should show: the clock less the time spent fading.
    float ExpectedRed() const {
        const float t = LevelTime::timeSinceLevelLoad() - aurora->timeInTvMissile();
        return std::fmod(t, kCycle) / kCycle;
    }
    Color drawn() const {
        return aurora->gameObject().GetComponent<MeshRenderer>()->material()->GetColor("_TintColor");
    }
    void Fly(float height) {
        missile->transform().SetPosition({0, height, 0});
        navigator->AttachTvMissileCamera(missile);
    }
};

TEST(Aurora, CyclesThenFadesAboveTheMissileAndResumesWhereItLeft) {
    AuroraScene s(20.0f);
    ASSERT_TRUE(s.aurora->gameObject().GetComponent<MeshRenderer>()->isVisible());
    EXPECT_NEAR(s.drawn().r, s.ExpectedRed(), 1e-3f) << "cycling";
    EXPECT_NEAR(s.drawn().a, 0.8f, 1e-4f);
    EXPECT_EQ(s.aurora->tintColor(), s.drawn()) << "the colour written is the one kept";

    // While the flight box appears the aurora goes on cycling.
    s.Fly(50.0f);
    s.Seconds(0.5);
    ASSERT_EQ(s.navigator->currentCamera(), s.navigator->tvMissileCameraInstance()->camera());
    EXPECT_FALSE(s.aurora->fading());
    EXPECT_NEAR(s.drawn().a, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(s.aurora->timeInTvMissile(), 0.0f);

    // Then it fades at one alpha unit a second, colour kept, and stays at 0.
    s.Seconds(0.6);  // the box's animation ended 0.1 s ago
    EXPECT_TRUE(s.aurora->fading());
    const float faded = s.aurora->timeInTvMissile();
    EXPECT_NEAR(faded, 0.1f, 1.5f / 60.0f);
    EXPECT_NEAR(s.drawn().a, 0.8f - faded, 1e-4f);
    const float redWhileFading = s.drawn().r;
    s.Seconds(1.0);
    EXPECT_FLOAT_EQ(s.drawn().a, 0.0f);
    EXPECT_FLOAT_EQ(s.drawn().r, redWhileFading) << "only the alpha fades";
    const float fadedTotal = s.aurora->timeInTvMissile();
    EXPECT_NEAR(fadedTotal, 1.1f, 1.5f / 60.0f);

    // Back in the gunner view: the alpha comes back in one frame, then the cycle goes on, its
    // clock shifted back by the time spent fading.
    s.navigator->ReleaseTvMissileCamera(s.missile);
    s.tw.Frame();
    EXPECT_FALSE(s.aurora->fading());
    EXPECT_NEAR(s.drawn().a, 0.8f, 1e-4f) << "restored";
    EXPECT_FLOAT_EQ(s.drawn().r, redWhileFading) << "the restoring frame keeps the colour";
    s.tw.Frame();
    EXPECT_NEAR(s.drawn().r, s.ExpectedRed(), 1e-3f);
    EXPECT_FLOAT_EQ(s.aurora->timeInTvMissile(), fadedTotal);
    const float unshifted = std::fmod(LevelTime::timeSinceLevelLoad(), kCycle) / kCycle;
    EXPECT_GT(std::fabs(s.drawn().r - unshifted), 0.2f) << "the cycle resumes where it left";
}

TEST(Aurora, AMissileBelowItLeavesItCycling) {
    AuroraScene s(100.0f);
    s.Fly(50.0f);
    s.Seconds(2.0);
    ASSERT_EQ(s.navigator->currentCamera(), s.navigator->tvMissileCameraInstance()->camera());
    EXPECT_FALSE(s.aurora->fading());
    EXPECT_FLOAT_EQ(s.aurora->timeInTvMissile(), 0.0f);
    EXPECT_NEAR(s.drawn().a, 0.8f, 1e-4f);
    EXPECT_NEAR(s.drawn().r, s.ExpectedRed(), 1e-3f);
}

TEST(Aurora, TheSecondMissionsAuroraCyclesInTheSkyOfTheWave) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(SceneManager::LoadScene("mission_02"));
    auto script = engine::InputScript::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) /
                                            "tests/scripts/mission_02_cinematic.json");
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    cw.tw().Frames(200);  // the wave's cut scene, looking out over the horizon
    ASSERT_FALSE(player.failed()) << player.error();
    GameObject* object = GameObject::Find("Aurora");
    ASSERT_NE(object, nullptr);
    auto* aurora = object->GetComponent<game::Aurora>();
    ASSERT_NE(aurora, nullptr);
    ASSERT_TRUE(object->GetComponent<MeshRenderer>()->isVisible());
    const Color early = aurora->tintColor();
    cw.tw().Frames(300);  // into the gunner view
    ASSERT_TRUE(object->GetComponent<MeshRenderer>()->isVisible());
    const Color later = aurora->tintColor();
    EXPECT_FALSE(aurora->fading());
    EXPECT_GT(std::fabs(later.g - early.g) + std::fabs(later.b - early.b) + std::fabs(later.a - early.a),
              0.02f)
        << "the tint moves along the gradient";
    for (const Color& c : {early, later}) {
        EXPECT_GE(c.a, 0.15f - 1e-4f);
        EXPECT_LE(c.a, 0.4f + 1e-4f);
    }
}

}  // namespace
