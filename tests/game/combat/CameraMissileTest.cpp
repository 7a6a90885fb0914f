/*
 * Flies camera-guided missiles through a simulated world, frame by frame, and checks their
 * steering, the flight box, the camera hand-over and what a hit does. The fixture prepares the box
 * template, the terrain and the input first, then starts the rig and enters the gunner view. A
 * test then fires a missile, moves the stick, steps frames and reads the missile and the
 * navigator. The navigator holds one active missile at a time, so a test that fires again must
 * release the first. The last test uses the bare rig, with neither a box nor an input
 * configuration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/combat/TVMissile.h"
#include "game/combat/TVMissileOcclusionBox.h"
#include "game/fx/TextureAnimators.h"
#include "tests/game/camera/NavigatorFixture.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Makes OnHit public, so a test can deliver a hit directly without arranging a real collision.
struct MissileProbe : TVMissile {
    using TVMissile::OnHit;
};

/// The gunner view of the navigator rig over a 100 m terrain, so the flight box is a 100 m cube
/// standing on the terrain's bottom centre; the player's aim fed through the on-screen stick.
struct CameraMissile : ::testing::Test, test::NavigatorFixture {
    engine::CustomController* stick = nullptr;

    CameraMissile() {
        panner->terrainRootObjectForBoundsTest->transform().SetLocalScale({100, 1, 100});
        // The box's visual: a cube standing on the box's origin, animated in when shown.
        GameObject& box = navigator->tvMissileOcclusionBoxTemplate->gameObject();
        GameObject* visual = GameObject::Create("Visual", &box.transform());
        // Half a unit up, a unit cube spans y 0 to 1, so its bottom face rests on the box's
        // origin.
        visual->transform().SetLocalPosition({0, 0.5f, 0});
        visual->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
        visual->AddComponent<engine::MeshRenderer>();
        auto* appear = visual->AddComponent<TextureGeneralAnimator>();
        navigator->tvMissileOcclusionBoxTemplate->_textureGeneralAnimator = appear;

        std::string error;
        auto config = engine::InputConfig::Load(
            std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/input.json", error);
        // ASSERT macros cannot be used in a constructor, so a failed load is recorded here
        // together with the loader's message.
        EXPECT_TRUE(config) << error;
        auto& player = engine::InputMapping::Of(tw.world()).player();
        engine::InputMapping::Of(tw.world()).Configure(*config);
        player.mapEnabler().Find("TouchMode")->enabled = true;
        player.mapEnabler().Apply();
        stick = player.FindCustomController("Virtual Joystick");
        EXPECT_NE(stick, nullptr);
        joystick->SetEnabled(false);  // the test moves the stick's axes itself
        // Starting comes last because the rig must find the box template, the terrain size and the
        // stick already in place.
        Start();
        EnterGunnerView();
    }
    // Builds the missile inactive so that its position, body and script are all set before it
    // wakes. The velocity follows activation, along +z, and OnShot gets the same speed.
    MissileProbe* Fire(const Vector3& at = {10, 5, 30}, float speed = 50.0f) {
        GameObject* go = GameObject::Create("Missile");
        go->SetActive(false);
        go->transform().SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* missile = go->AddComponent<MissileProbe>();
        go->SetActive(true);
        missile->rigidbody()->SetVelocity(Vector3(0, 0, speed));
        missile->OnShot(nullptr, speed, speed, -1);
        return missile;
    }
    // The axes keep their values across frames, so one call steers until the next one; letting go
    // takes an explicit Aim(0, 0).
    void Aim(float horizontal, float vertical) {
        stick->SetAxisValue("VHorizontal", horizontal);
        stick->SetAxisValue("VVertical", vertical);
    }
};

// The angle's sign runs against the stick: a vertical axis of 1 ends at -90 degrees and -1 ends at
// 90.
TEST_F(CameraMissile, SteersAtConstantSpeedWithinThePitchLimitsAndKeepsItsHeading) {
    struct Case {
        float vertical;
        float limit;
    };
    for (const Case c : {Case{1.0f, -90.0f}, Case{-1.0f, 90.0f}}) {
        SCOPED_TRACE(c.vertical);
        // The whole case runs 142 frames, under 24 m at 10 m/s, so a dive from a height of 30
        // stays clear of the ground.
        MissileProbe* missile = Fire({10, 30, 30}, 10.0f);
        ASSERT_EQ(navigator->activeTVMissile(), missile);
        Aim(0.0f, c.vertical);
        tw.Frames(90);  // 100 degrees a second: at the limit within a second
        // 90 degrees take 0.9 s, about 54 frames; the other 36 push against the limit and would
        // reveal an overshoot.
        EXPECT_NEAR(missile->angleVertical(), c.limit, 1e-3f);
        EXPECT_NEAR(glm::length(missile->rigidbody()->velocity()), 10.0f, 1e-3f);
        // Let go: the heading stays.
        Aim(0.3f, 0.0f);
        tw.Frames(20);
        Aim(0.0f, 0.0f);
        // Lets the centred stick reach the missile before the heading is sampled.
        tw.Frames(2);
        const float h = missile->angleHorizontal();
        const Vector3 v = missile->rigidbody()->velocity();
        tw.Frames(30);
        EXPECT_FLOAT_EQ(missile->angleHorizontal(), h);
        // The length of the difference catches a change of direction as well as one of speed.
        EXPECT_NEAR(glm::length(missile->rigidbody()->velocity() - v), 0.0f, 1e-3f);
        // Without this release the next case's missile would get no camera and the assertion after
        // Fire would fail.
        navigator->ReleaseTvMissileCamera(missile);
        missile->gameObject().SetActive(false);
        tw.Frame();
    }
}

TEST_F(CameraMissile, LeavingTheBoxHandsTheCameraBackAtOnceAndBlowsHalfASecondLater) {
    TVMissileOcclusionBox* box = navigator->tvMissileOcclusionBoxInstance();
    MissileProbe* missile = Fire({10, 5, 30}, 50.0f);
    // The box has no bounds until it has been shown, so one frame must pass before they are read.
    tw.Frame();
    ASSERT_TRUE(box->tvMissileBounds().has_value()) << "measured on its first showing";
    // The terrain is 100 m wide around the origin, which puts the far face at z 50. From z 30 at
    // 50 m/s the missile needs about 0.4 s, or 24 frames.
    EXPECT_NEAR(box->tvMissileBounds()->max().z, 50.0f, 0.01f);
    // -1 means not seen yet. Each variable keeps the first frame in which its event shows, and the
    // loop ends once the missile is inactive.
    int leftAt = -1, releasedAt = -1, goneAt = -1;
    for (int i = 1; i <= 120 && goneAt < 0; ++i) {
        tw.Frame();
        if (leftAt < 0 && !box->tvMissileBounds()->Contains(missile->transform().position())) leftAt = i;
        if (releasedAt < 0 && navigator->activeTVMissile() == nullptr) releasedAt = i;
        if (!missile->gameObject().activeSelf()) goneAt = i;
    }
    ASSERT_GT(leftAt, 0);
    EXPECT_EQ(releasedAt, leftAt) << "in the frame it leaves";
    EXPECT_NEAR(goneAt - releasedAt, 30, 1) << "0.5 s of wobble";
    EXPECT_FALSE(box->gameObject().activeSelf()) << "hidden with the release";
}

TEST_F(CameraMissile, AHitReleasesTheCameraAndARicochetEndsTheSteering) {
    MissileProbe* missile = Fire({10, 5, 30}, 20.0f);
    tw.Frames(5);
    missile->rigidbody()->SetUseGravity(true);  // as a ricochet leaves it
    Aim(1.0f, 0.0f);
    // Sampled before a frame runs with the stick at full right, so any steering afterwards would
    // change it.
    const float h = missile->angleHorizontal();
    tw.Frames(10);
    EXPECT_FLOAT_EQ(missile->angleHorizontal(), h) << "no more steering";
    // Ten frames of standard gravity add about 1.6 m/s downwards, enough to pass this threshold.
    EXPECT_LT(missile->rigidbody()->velocity().y, -1.0f) << "falling";
    EXPECT_EQ(navigator->activeTVMissile(), missile) << "the camera stays until the hit";
    CollisionEx hit;
    hit.point = missile->transform().position();
    missile->OnHit(hit);
    EXPECT_EQ(navigator->activeTVMissile(), nullptr);
    EXPECT_FALSE(missile->gameObject().activeSelf());
}

// Both missiles read the same stick, so steering does not depend on holding the camera, which
// stays with the first one fired.
TEST_F(CameraMissile, ASecondMissileFliesButGetsNoCamera) {
    MissileProbe* first = Fire({10, 5, 30}, 10.0f);
    MissileProbe* second = Fire({12, 5, 30}, 10.0f);
    EXPECT_EQ(navigator->activeTVMissile(), first);
    Aim(1.0f, 0.0f);
    tw.Frames(10);
    EXPECT_GT(second->angleHorizontal(), 5.0f) << "the same controls";
    EXPECT_EQ(navigator->activeTVMissile(), first);
}

// With no flight box there is no edge to leave: the missile must not fall out of the sky.
TEST(CameraMissileWithoutBox, FliesOnAsInside) {
    test::NavigatorFixture f;
    // No input configuration is loaded here, so the stick does not exist and the logged error is
    // expected.
    f.tw.log().ExpectError("no custom controller tagged 'Virtual Joystick'");
    f.navigator->tvMissileOcclusionBoxTemplate = nullptr;
    f.Start();
    f.EnterGunnerView();
    GameObject* go = GameObject::Create("Missile");
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* missile = go->AddComponent<TVMissile>();
    missile->OnShot(nullptr, 50.0f, 50.0f, -1);
    ASSERT_EQ(f.navigator->activeTVMissile(), missile);
    // Two seconds is well beyond the half second between leaving a box and blowing up, so a
    // self-destruct would show.
    f.tw.Frames(120);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(missile->isSelfDestructing());
    EXPECT_EQ(f.navigator->activeTVMissile(), missile);
}

}  // namespace
