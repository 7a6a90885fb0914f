/*
 * Steps a camera navigator through simulated frames and checks what shows from outside: the
 * current camera and tower, poses, fog, fade state and which parts are enabled. A test builds its
 * own fixture, starts it, makes a request and then advances frames, because most results come over
 * time and not from the call itself. One table-driven test measures when the phases of a glide
 * happen, and the others check states, missile camera hand-over, pause, cut scene and teardown.
 * The geometry helpers turn "is on the way" into a distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/QuaternionMath.h"
#include "tests/game/camera/NavigatorFixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using game::ControllerType;
using FadeStatus = game::FadeInOutBase::FadeStatus;
using test::NavigatorFixture;

namespace {

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

/// Distance of `p` from the segment a..b.
float DistanceFromSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    // The projection of p as a share of the segment, clamped so that a point beyond an end is
    // measured to that end. With a at 0, b at 10 and p at 12 on one axis, the share is 120 / 100 =
    // 1.2, clamped to 1, which gives a distance of 2. The points a and b must differ, because
    // their squared distance is the divisor.
    const float s = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return Distance(p, a + ab * s);
}

// One row of the glide table: duration, threshold and frame step are set up by the test, and the
// other numbers are the expected outcome.
struct GlideCase {
    const char* title;
    float duration;
    float threshold;
    double step;
    // Seconds after the call (a negative darkening time: the screen never darkens); the clearing
    // counts from the arrival, the way home from the black screen.
    double darkens;
    // Compared only when a darkening is expected, so rows with a negative darkening time carry a
    // filler here.
    float overlayTime;
    double activates;
    double clearsAfter;
    // Counts from the StrategicView call, because the test sets its clock back to 0 there.
    double deactivates;
    double homeAfter;
};

/// What the glide did and when, in seconds of game time after the call.
struct Timeline {
    // A negative time means "not seen yet". The loops rely on the sign to record an event only
    // once and to know when to end.
    double darkens = -1, activates = -1, clears = -1, deactivates = -1, home = -1;
    float overlayTime = -1;
    float tAfterDeactivate = -1;
    // Both flags start true and are narrowed with &=, so a single bad frame is enough to turn them
    // false for good.
    bool heldAtOneWhileDarkening = true;
    bool poseHeldWhileDarkening = true;
};

TEST(CameraNavigator, TheGlideDarkensNearItsEndAndTheReturnWaitsForTheBlackScreen) {
    // The darkening is expected at threshold times duration: 0.9 * 1.5 = 1.35 s and 0.9 * 0.3 =
    // 0.27 s. With frames of 0.25 s, a glide of 1 s goes from 0.75 straight to 1.0, so no frame
    // lies between the threshold and the arrival. The way home takes a fifth of the duration, for
    // example 0.2 * 1.5 = 0.3 s.
    const GlideCase cases[] = {
        {"1.5 s, 0.9, 60 Hz", 1.5f, 0.9f, 1.0 / 60.0, 1.35, 0.05f, 1.5, 0.05, 0.05, 0.3},
        {"a long frame carries the progress past the threshold", 1.0f, 0.9f, 0.25, -1, -1, 1.0, 0.0, 0.0,
         0.2},
        {"the defaults 0.3 and 0.9 fade in no time", 0.3f, 0.9f, 1.0 / 60.0, 0.27, 0.0f, 0.3, 0.0, 0.0, 0.06},
        {"a duration of 0 jumps", 0.0f, 0.9f, 1.0 / 60.0, -1, -1, 0.0, 0.0, 0.0, 0.0},
    };
    for (const GlideCase& c : cases) {
        SCOPED_TRACE(c.title);
        NavigatorFixture f;
        f.navigator->duration = c.duration;
        f.navigator->navigationScreenSpaceEffectThreshold = c.threshold;
        f.Start();
        engine::Time::SetMaximumDeltaTime(1.0f);  // let a frame be as long as the case asks
        // Events are seen at the end of a frame, and a fade started in a frame is first stepped
        // in the next one.
        const double tolerance = 2 * c.step + 1e-3;
        Timeline line;

        f.navigator->Navigate(nullptr, f.tower);
        double now = 0;
        // The limit of 1000 frames ends the loop even if the screen never clears. The time that is
        // still negative then fails a comparison below, and the test does not hang.
        for (int frame = 0; frame < 1000 && line.clears < 0; ++frame) {
            f.tw.Frame(c.step);
            now += c.step;
            // The overlay is also not faded out while it clears after the arrival, so only frames
            // before the arrival may count as darkening.
            if (line.darkens < 0 && line.activates < 0 && f.overlay->fadeStatus != FadeStatus::FadedOut) {
                line.darkens = now;
                line.overlayTime = f.overlay->duration;
            }
            // Must come before the check for the clear screen: when both are seen in one frame
            // they get the same time, and their difference is 0.
            if (line.activates < 0 && f.navigator->currentCamera() == f.gunnerCamera()) line.activates = now;
            if (line.activates >= 0 && f.overlay->fadeStatus == FadeStatus::FadedOut) line.clears = now;
        }
        if (c.darkens < 0) {
            EXPECT_LT(line.darkens, 0) << "no darkening";
        } else {
            EXPECT_NEAR(line.darkens, c.darkens, tolerance);
            EXPECT_NEAR(line.overlayTime, c.overlayTime, 1e-5f);
        }
        EXPECT_NEAR(line.activates, c.activates, tolerance);
        EXPECT_NEAR(line.clears - line.activates, c.clearsAfter, tolerance);
        EXPECT_FALSE(f.navigator->isMoving());
        EXPECT_TRUE(f.navigator->from());
        EXPECT_EQ(f.navigator->t(), 1.0f);

        // Taken before the way back is requested, as the reference for the pose that must hold
        // until the screen is black.
        const Vector3 gunnerPose = f.gunnerCamera()->transform().position();
        f.navigator->StrategicView();
        now = 0;
        for (int frame = 0; frame < 1000 && line.home < 0; ++frame) {
            f.tw.Frame(c.step);
            now += c.step;
            const bool detached = f.gunner()->cameraOwner() == nullptr;
            // Only frames in which the gunner still has its camera are sampled. In the frame of
            // the detach the values have already moved on, and the branch below records them.
            if (line.deactivates < 0 && !detached) {
                line.heldAtOneWhileDarkening &= f.navigator->t() == 1.0f;
                line.poseHeldWhileDarkening &=
                    f.navigator->currentCamera() == f.gunnerCamera() &&
                    Distance(f.gunnerCamera()->transform().position(), gunnerPose) < 1e-5f;
            }
            if (line.deactivates < 0 && detached) {
                line.deactivates = now;
                line.tAfterDeactivate = f.navigator->t();
            }
            if (!f.navigator->currentTower()) line.home = now;
        }
        EXPECT_TRUE(line.heldAtOneWhileDarkening);
        EXPECT_TRUE(line.poseHeldWhileDarkening);
        EXPECT_NEAR(line.deactivates, c.deactivates, tolerance);
        // The return begins at 0.2 and has already moved by one frame when the detach is seen: 0.2
        // - (1/60) / 1.5 is about 0.189. A step of 0.25 s over 1 s gives -0.05. A duration of 0
        // cannot be a divisor, so its row expects a whole unit less: 0.2 - 1 = -0.8.
        const float expectedT = c.duration > 0 ? 0.2f - static_cast<float>(c.step) / c.duration : -0.8f;
        EXPECT_NEAR(line.tAfterDeactivate, expectedT, 1e-4f);
        EXPECT_NEAR(line.home - line.deactivates, c.homeAfter, tolerance);
        // Exactly 0, although the value read at the detach can be below 0 in the rows with a long
        // frame or no duration.
        EXPECT_EQ(f.navigator->t(), 0.0f);
        EXPECT_FALSE(f.navigator->isMoving());
        EXPECT_FALSE(f.navigator->from());
        // Home: the navigation camera back on its parent.
        EXPECT_LT(Distance(f.navigationCamera->transform().localPosition(), Vector3(0.0f)), 1e-6f);
        // The overlay may still be clearing when the camera gets home, so it is given some frames
        // before its state is read.
        f.tw.Frames(30);
        EXPECT_EQ(f.overlay->fadeStatus, FadeStatus::FadedOut) << "the screen clears";
    }
}

TEST(CameraNavigator, APauseFreezesTheGlide) {
    NavigatorFixture f;
    f.Start();
    f.navigator->Navigate(nullptr, f.tower);
    f.Seconds(0.75);
    engine::Time::SetTimeScale(0.0f);
    f.tw.Frame();  // the pose follows the progress a frame behind
    const float t = f.navigator->t();
    const Vector3 pose = f.navigationCamera->transform().position();
    // Two seconds of frames at time scale 0. Had they counted, the glide would have arrived and
    // the camera checked below would be the gunner's.
    f.Seconds(2.0);
    EXPECT_EQ(f.navigator->t(), t);
    EXPECT_LT(Distance(f.navigationCamera->transform().position(), pose), 1e-6f);
    EXPECT_EQ(f.navigator->currentCamera(), f.navigationCamera);
    engine::Time::SetTimeScale(1.0f);
    // Together with the 0.75 s before the pause this makes 1.65 s of game time, enough to arrive.
    f.Seconds(0.9);
    EXPECT_EQ(f.navigator->currentCamera(), f.gunnerCamera());
}

TEST(CameraNavigator, EachStateShowsItsCameraAndSwitchesPanningDeploymentAndControl) {
    NavigatorFixture f;
    f.Start();
    auto* missile = test::UnlaunchedMissile("Missile");
    missile->transform().SetPosition({3, 20, 7});
    Camera* missileCamera = f.navigator->tvMissileCameraInstance()->camera();
    ASSERT_NE(missileCamera, nullptr);

    // A snapshot of everything a state decides. The state text only labels a failure and is not
    // compared itself.
    struct Row {
        std::string state;
        Camera* current;
        bool tower;
        bool panner;
        bool spawner;
        ControllerType control;
    };
    std::vector<Row> seen;
    // Captures the fixture by reference, so each call reads the values of that moment and the
    // calls must stay in the order of the expected rows.
    auto note = [&](const std::string& state) {
        seen.push_back({state, f.navigator->currentCamera(), f.navigator->currentTower() == f.tower,
                        f.panner->enabled(), f.spawner->enabled(), f.tower->controllerType()});
    };
    note("Strategic");
    f.navigator->Navigate(nullptr, f.tower);
    f.Seconds(0.5);
    note("Entering");
    f.Seconds(1.2);
    note("Gunner");
    f.navigator->AttachTvMissileCamera(missile);
    f.tw.Frame();
    note("Gunner with missile");
    // The counter is read directly before and after the release, with no frame between, so that
    // only restarts made by the release itself are counted.
    const int restartsBeforeRelease = f.joystick->restarts();
    f.navigator->ReleaseTvMissileCamera(missile);
    const int restartsByRelease = f.joystick->restarts() - restartsBeforeRelease;
    f.tw.Frame();
    note("Gunner");
    f.navigator->StrategicView();
    // One frame after the request the screen is still darkening, so the expected row keeps the
    // gunner camera, the player's control and the disabled panner.
    f.tw.Frame();
    note("Leaving, darkening");
    // Long enough for the screen to be black and the gunner camera to be detached, but too short
    // to get home: the tower is still current while the navigation camera already shows.
    f.Seconds(0.1);
    note("Leaving");
    f.Seconds(0.4);
    note("Strategic");

    Camera* nav = f.navigationCamera;
    Camera* gun = f.gunnerCamera();
    const ControllerType look = ControllerType::LookAtAnimation;
    const ControllerType player = ControllerType::Player;
    const std::vector<Row> expected = {
        {"Strategic", nav, false, true, true, look},
        {"Entering", nav, true, false, true, look},
        {"Gunner", gun, true, false, false, player},
        {"Gunner with missile", missileCamera, true, false, false, player},
        {"Gunner", gun, true, false, false, player},
        {"Leaving, darkening", gun, true, false, false, player},
        {"Leaving", nav, true, false, true, look},
        {"Strategic", nav, false, true, true, look},
    };
    // Fatal on a mismatch, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + expected[i].state);
        EXPECT_EQ(seen[i].current, expected[i].current);
        EXPECT_EQ(seen[i].tower, expected[i].tower);
        EXPECT_EQ(seen[i].panner, expected[i].panner);
        EXPECT_EQ(seen[i].spawner, expected[i].spawner);
        EXPECT_EQ(seen[i].control, expected[i].control);
    }
    EXPECT_EQ(f.navigator->splineController()->targetSplineStop(), f.station)
        << "the rail goes to the station";
    EXPECT_EQ(restartsByRelease, 1) << "released with the missile";
    EXPECT_TRUE(f.rig->activeSelf());
    EXPECT_FALSE(f.controller->canvasStage2->gameObject().activeSelf());
    EXPECT_FALSE(f.joystick->gameObject().activeSelf());
    EXPECT_TRUE(f.controller->objectivesOverview->expanded());
}

TEST(CameraNavigator, TheMissileCameraTakesOverOnlyFromAnEnabledTowerAndOnlyItsMissileLetsGo) {
    NavigatorFixture f;
    f.Start();
    auto* first = test::UnlaunchedMissile("First");
    auto* second = test::UnlaunchedMissile("Second");
    game::TVMissileCamera* missileCamera = f.navigator->tvMissileCameraInstance();

    f.navigator->AttachTvMissileCamera(first);
    EXPECT_EQ(f.navigator->activeTVMissile(), nullptr) << "no tower in the strategic view";
    f.navigator->ToggleZoom();
    EXPECT_EQ(f.zoom()->selectedZoomLevelIndex(), 0) << "no zoom in the strategic view";

    f.EnterGunnerView();
    // No missile is active here, so this passes null. It must not run the part of a release that
    // touches the tower.
    f.navigator->ReleaseTvMissileCamera(f.navigator->activeTVMissile());
    EXPECT_TRUE(f.tower->enabled()) << "releasing none does nothing";
    // Being in the gunner view is not enough for the missile camera to take over: the tower must
    // be enabled as well. It is enabled again before the attach that has to succeed.
    f.tower->SetEnabled(false);
    f.navigator->AttachTvMissileCamera(first);
    EXPECT_EQ(f.navigator->activeTVMissile(), nullptr) << "the tower is disabled";
    f.tower->SetEnabled(true);

    f.navigator->AttachTvMissileCamera(first);
    ASSERT_EQ(f.navigator->activeTVMissile(), first);
    EXPECT_FALSE(f.tower->enabled());
    EXPECT_FALSE(f.tower->IsPlayerControlled());
    EXPECT_FALSE(f.navigator->gunnerCameraGuiInstance()->gameObject().activeSelf());
    EXPECT_TRUE(f.navigator->tvMissileOcclusionBoxInstance()->gameObject().activeSelf());
    EXPECT_TRUE(f.navigator->tvMissileCameraGuiInstance()->gameObject().activeSelf());
    EXPECT_EQ(missileCamera->transform().parent(), &first->transform());
    ASSERT_NE(missileCamera->cameraShake(), nullptr);
    EXPECT_TRUE(missileCamera->cameraShake()->isPlaying()) << "the movement shake plays";
    // Kept aside because the missile camera reports no shake after the release, while the test
    // still has to see that this very shake has stopped.
    const game::CameraShake* movement = missileCamera->cameraShake();
    // The global shaker picks up the new current camera while a frame runs, not in the attach
    // call.
    f.tw.Frame();
    EXPECT_EQ(f.globalShaker->camera(), missileCamera->camera()) << "the global shaker follows it";

    f.navigator->AttachTvMissileCamera(second);
    EXPECT_EQ(f.navigator->activeTVMissile(), first) << "one missile at a time";
    f.navigator->ReleaseTvMissileCamera(second);
    EXPECT_EQ(f.navigator->activeTVMissile(), first) << "another missile cannot let go";

    f.navigator->ReleaseTvMissileCamera(first);
    EXPECT_EQ(f.navigator->activeTVMissile(), nullptr);
    EXPECT_TRUE(f.tower->enabled());
    EXPECT_TRUE(f.tower->IsPlayerControlled());
    EXPECT_TRUE(f.navigator->gunnerCameraGuiInstance()->gameObject().activeSelf());
    EXPECT_FALSE(f.navigator->tvMissileOcclusionBoxInstance()->gameObject().activeSelf());
    EXPECT_FALSE(missileCamera->gameObject().activeSelf());
    EXPECT_FALSE(movement->isPlaying()) << "and stops with it";
    EXPECT_EQ(missileCamera->cameraShake(), nullptr);
    EXPECT_EQ(missileCamera->transform().parent(), nullptr);
    EXPECT_EQ(f.navigator->currentCamera(), f.gunnerCamera());
}

// Runs once with the fog tied to the glide and once without. The second run sets the same two
// densities, so a write that ignores the switch would show.
TEST(CameraNavigator, DynamicFogEndsACycleAtThePreparationDensityAndOtherwiseIsNeverWritten) {
    for (bool dynamic : {true, false}) {
        SCOPED_TRACE(dynamic ? "dynamic fog" : "fixed fog");
        NavigatorFixture f;
        f.definition->dynamicFogDensityDuringNavigation = dynamic;
        f.definition->fogDensityPreparationView = 0.01f;
        f.definition->fogDensityConflictView = 0.05f;
        f.Start();
        // With dynamic fog the preparation density is expected right after the start. Otherwise
        // the expected 0.25 differs from both configured densities, which makes any write visible.
        const float start = dynamic ? 0.01f : 0.25f;
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), start);
        f.navigator->Navigate(nullptr, f.tower);
        f.Seconds(0.75);
        // Half way through the glide the density lies half way between the two views: (0.01 +
        // 0.05) / 2 = 0.03. The fixed fog is compared exactly, since it must not be touched at
        // all.
        if (dynamic)
            EXPECT_NEAR(engine::RenderSettings::fogDensity(), 0.03f, 0.001f);
        else
            EXPECT_EQ(engine::RenderSettings::fogDensity(), start);
        f.Seconds(1.0);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), dynamic ? 0.05f : start);
        f.navigator->StrategicView();
        f.Seconds(1.0);
        // The density is only meaningful once the way home is over, so the test stops here if a
        // tower is still current.
        ASSERT_EQ(f.navigator->currentTower(), nullptr);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), start);
    }
}

TEST(CameraNavigator, TheReturnHeadsHomeFromTheGunnerPoseNotFromTheWorldOrigin) {
    NavigatorFixture f;
    f.Start();
    const Vector3 home = f.navigationCamera->transform().position();
    f.EnterGunnerView();
    // Read while the gunner view is active; it is the far end of the line on which the way home
    // must lie.
    const Vector3 mount = f.mount->transform().position();
    f.navigator->StrategicView();
    while (f.gunner()->cameraOwner()) f.tw.Frame();
    for (int frame = 0; frame < 10; ++frame) {
        f.tw.Frame();
        const Vector3 p = f.navigationCamera->transform().position();
        EXPECT_LT(DistanceFromSegment(p, home, mount), 1e-3f) << frame;
        // The way home starts at a fifth of the distance. The bound of a quarter leaves a margin
        // and still rejects a return over the whole way.
        EXPECT_LT(Distance(p, home), 0.25f * Distance(home, mount)) << "the last fifth only";
    }
    // Explains the hazard behind this test: a start pose read from this camera after the detach
    // would be the origin, not the mount.
    EXPECT_EQ(f.gunnerCamera()->transform().position(), Vector3(0.0f)) << "detached at the origin";
}

TEST(CameraNavigator, ANavigatorOnTheRigObjectLeavesTheRigOffInTheGunnerView) {
    NavigatorFixture f(true);
    f.Start();
    // Fatal, because the test means something only if the navigator uses the panner of this very
    // rig.
    ASSERT_EQ(f.navigator->touchPanCameraScript(), f.panner);
    f.EnterGunnerView();
    EXPECT_FALSE(f.rig->activeSelf()) << "the wind's fade must not switch the rig back on";
    EXPECT_EQ(f.navigator->currentCamera(), f.gunnerCamera());
    f.navigator->StrategicView();
    f.Seconds(0.5);
    EXPECT_TRUE(f.rig->activeSelf());
    EXPECT_EQ(f.navigator->currentTower(), nullptr);
}

TEST(CameraNavigator, WithoutATowerOnlyTheCinematicPlaysAndTheGlideStartsFromItsLastShot) {
    NavigatorFixture f;
    f.Start();
    GameObject* shot = GameObject::Create("Shot");
    shot->transform().SetPosition({-30, 12, 4});
    auto* cinematic = GameObject::Create("Cinematic")->AddComponent<game::CinematicSequence>();
    cinematic->targetTransform = &shot->transform();
    cinematic->_duration = 1.0f;
    f.navigator->Navigate(cinematic, nullptr);
    // Twice the length of the cinematic, so it has ended. The navigation camera stays where the
    // last shot left it.
    f.Seconds(2.0);
    EXPECT_EQ(f.navigator->currentTower(), nullptr);
    EXPECT_FALSE(f.navigator->isMoving());
    EXPECT_LT(Distance(f.navigationCamera->transform().position(), shot->transform().position()), 1e-4f);

    // The cinematic lasts 1 s: after 0.5 s no tower may be current yet, and after 0.5 + 0.6 = 1.1
    // s the glide to the tower must have begun.
    f.navigator->Navigate(cinematic, f.tower);
    f.Seconds(0.5);
    EXPECT_EQ(f.navigator->currentTower(), nullptr) << "the cut scene first";
    f.Seconds(0.6);
    ASSERT_EQ(f.navigator->currentTower(), f.tower);
    // Lets the glide move the camera once, so that its place between the shot and the mount can be
    // measured.
    f.tw.Frame();
    EXPECT_LT(DistanceFromSegment(f.navigationCamera->transform().position(), shot->transform().position(),
                                  f.mount->transform().position()),
              1e-3f);
}

TEST(CameraNavigator, DestroyingTheNavigatorClearsItsInstance) {
    NavigatorFixture f;
    f.Start();
    ASSERT_EQ(game::CameraNavigator::instance.get(), f.navigator);
    engine::Destroy(f.navigatorObject);
    // The instance is checked after a frame has passed, not directly after the Destroy call.
    f.tw.Frame();
    EXPECT_FALSE(game::CameraNavigator::instance);
}

}  // namespace
