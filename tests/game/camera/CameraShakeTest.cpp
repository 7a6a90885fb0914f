/*
 * Checks camera shakes from the single shake up to content loading. A configuration is played on a
 * shaker, frames are stepped, and the result is read from the camera's view matrix by dividing out
 * its default view. Further tests cover the choice of the global shaker and the camera it follows,
 * and sources that scale a shake by distance and speed. The global shaker is static state shared
 * by all tests, so tests whose shaker may have become the global one set it back to null at their
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraShakeSource.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/GUICamera.h"
#include "game/camera/RegisterCamera.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Vector3;
using game::CameraShakeConfiguration;
using game::CameraShaker;
using game::CameraShakeSource;
using game::NoiseType;
using game::TimeKind;

namespace {

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    // glm matrices are indexed by column first, so the message names the column and then the row
    // of a wrong element.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << c << "," << r;
}

/// The shake's part of the camera's view matrix: what it applies on top of the default.
Matrix4x4 ShakeOf(const Camera& cam) {
    // The view is the shake times the default view, so multiplying by the inverse of the default
    // on the right leaves the shake alone. A camera without a shake gives the identity.
    return cam.worldToCameraMatrix() * glm::inverse(cam.defaultWorldToCameraMatrix());
}

Vector3 OffsetOf(const Camera& cam) {
    // Column 3 of a glm matrix holds the translation, here in view space.
    return Vector3(ShakeOf(cam)[3]);
}

/// A shake of full strength all along, so offsets read as the extents.
void Steady(CameraShakeConfiguration& c, NoiseType noise, float duration, bool loop = false) {
    c._animationCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    c._noiseType = noise;
    c._duration = duration;
    c._loop = loop;
}

// A camera with its own shaker. The camera is moved and turned on purpose, so that an offset
// applied in world space would differ from one in view space.
class Shakes : public ::testing::Test {
protected:
    Shakes() {
        // A fixed seed makes the random phases, and with them the noise tests, the same on every
        // run.
        engine::Random::InitState(7);
        GameObject* go = GameObject::Create("Cam");
        go->transform().SetPosition({3, 1, -2});
        go->transform().SetRotation(engine::Euler(10, 30, 0));
        cam = go->AddComponent<Camera>();
        shaker = go->AddComponent<CameraShaker>();
    }
    ~Shakes() override {
        // The global shaker and the time scale are static and outlive the test's world, so both
        // are put back for the test that runs next.
        CameraShaker::globalShakerInstance = nullptr;
        engine::Time::SetTimeScale(1.0f);
    }
    test::TestWorld tw;
    Camera* cam = nullptr;
    CameraShaker* shaker = nullptr;
    CameraShakeConfiguration config;
};

TEST_F(Shakes, ASingleRunShakesForItsDurationAndIsDroppedInTheFirstStepAfter) {
    EXPECT_FALSE(shaker->syncWithCurrentCamera());
    EXPECT_FALSE(CameraShaker::globalShakerInstance) << "a shaker on a camera is not the global one";
    Steady(config, NoiseType::None, 0.5f);
    config._moveExtents = {0, 1, 0};
    // The end of the run is computed from this time in the loop, with the same division by the
    // duration of 0.5 s, so that the test and the frame clock agree on the last frame.
    const float start = engine::Time::time();
    auto shake = shaker->Play(&config);
    ASSERT_TRUE(shake);
    int shakenFrames = 0;
    for (int i = 0; i < 40; ++i) {
        tw.Frame();
        const bool inRun = (engine::Time::time() - start) / 0.5f < 1.0f;
        SCOPED_TRACE(i);
        // Fatal inside the loop, so that one wrong frame does not repeat the failure for the
        // frames after it.
        ASSERT_EQ(cam->isWorldToCameraMatrixSet(), inRun);
        ASSERT_EQ(shake->isPlaying(), inRun);
        // From the first frame after the run the shake must be gone from the shaker and the camera
        // must show its default view, not a leftover offset.
        if (!inRun) {
            EXPECT_EQ(shaker->shakeCount(), 0);
            ExpectMatrixNear(cam->worldToCameraMatrix(), cam->defaultWorldToCameraMatrix());
            continue;
        }
        ++shakenFrames;
        // No noise: the whole view moves up by the extents, in view space.
        ExpectMatrixNear(ShakeOf(*cam), glm::translate(Matrix4x4(1.0f), Vector3(0, 1, 0)));
    }
    // At 60 frames a second, frame 29 is at 0.483 s and still in the run, while frame 30 falls on
    // 0.5 s, where float rounding decides. Both 29 and 30 are therefore right.
    EXPECT_GE(shakenFrames, 29);
    EXPECT_LE(shakenFrames, 30);
}

TEST_F(Shakes, ALoopingShakeDrawsNewPhasesEachRunAndNeverEndsByItself) {
    // A run of 0.25 s is 15 frames. The first offset is read in frame 1 and again in frame 6, both
    // in the first run; frame 21 lies in the second.
    Steady(config, NoiseType::Sin, 0.25f, true);
    config._speed = 0.0f;  // the noise then only moves with the phases
    config._moveExtents = {1, 1, 1};
    auto shake = shaker->Play(&config);
    tw.Frame();
    const Vector3 first = OffsetOf(*cam);
    tw.Frames(5);
    EXPECT_LT(glm::length(OffsetOf(*cam) - first), 1e-5f) << "one run keeps its phases";
    tw.Frames(15);  // the second run
    const Vector3 second = OffsetOf(*cam);
    EXPECT_GT(glm::length(second - first), 1e-3f);
    // Ten seconds, or 40 runs, without a sign of an end.
    tw.Frames(600);
    EXPECT_TRUE(shake->isPlaying());
    EXPECT_TRUE(cam->isWorldToCameraMatrixSet());
    // A loop ends only through a call like this one. The next frame drops it and gives the camera
    // its default view back.
    shake->Stop();
    tw.Frame();
    EXPECT_EQ(shaker->shakeCount(), 0);
    EXPECT_FALSE(cam->isWorldToCameraMatrixSet());
}

TEST_F(Shakes, UnscaledShakesRunWhilePausedAndScaledOnesFreeze) {
    CameraShakeConfiguration unscaled;
    Steady(unscaled, NoiseType::None, 0.5f);
    unscaled._timeKind = TimeKind::Unscaled;
    unscaled._moveExtents = {0, 1, 0};
    Steady(config, NoiseType::None, 0.5f);
    config._moveExtents = {1, 0, 0};
    // Set before both shakes are played, so the one on game time does not get past its first
    // moment.
    engine::Time::SetTimeScale(0.0f);
    auto realTime = shaker->Play(&unscaled);
    auto gameTime = shaker->Play(&config);
    // 40 frames are about 0.67 s of real time, more than the 0.5 s the unscaled shake lasts.
    tw.Frames(40);
    EXPECT_FALSE(realTime->isPlaying());
    EXPECT_TRUE(gameTime->isPlaying());
    // The frozen shake still applies its full offset, because the curve is constant, and the
    // offset on y is gone with the shake that ended.
    ExpectMatrixNear(ShakeOf(*cam), glm::translate(Matrix4x4(1.0f), Vector3(1, 0, 0)));
    engine::Time::SetTimeScale(1.0f);
    tw.Frames(40);
    EXPECT_FALSE(gameTime->isPlaying());
    EXPECT_FALSE(cam->isWorldToCameraMatrixSet());
}

TEST_F(Shakes, TheNewestShakeIsOutermost) {
    Steady(config, NoiseType::None, 5.0f);
    config._moveExtents = {1, 0, 0};
    CameraShakeConfiguration turn;
    Steady(turn, NoiseType::None, 5.0f);
    turn._rotateExtents = {0, 90, 0};
    shaker->Play(&config);
    shaker->Play(&turn);
    tw.Frame();
    // The transform looks along +z and the view matrix along -z, so the local space is mirrored
    // before the shakes are applied.
    const Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
    // Read from right to left: into the camera's space, mirrored, moved by the older shake, then
    // turned by the newer one. In the other order the offset would stay on the x axis and not be
    // turned with the view.
    const Matrix4x4 expected = engine::TRS(Vector3(0.0f), engine::Euler(0, 90, 0), Vector3(1.0f)) *
                               glm::translate(Matrix4x4(1.0f), Vector3(1, 0, 0)) * flip *
                               cam->transform().worldToLocalMatrix();
    ExpectMatrixNear(cam->worldToCameraMatrix(), expected);
    shaker->StopAll();
    // StopAll empties the list and resets the camera within the call; no frame is stepped in
    // between.
    EXPECT_EQ(shaker->shakeCount(), 0);
    EXPECT_FALSE(cam->isWorldToCameraMatrixSet());
}

TEST_F(Shakes, ADurationOfZeroEndsASingleRunAtOnceAndStopsALoopWithAnError) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        CameraShakeConfiguration c;
        c.name = "Zero";
        c._moveExtents = {1, 1, 1};
        c._rotateExtents = {5, 5, 5};
        c._duration = 0.0f;
        c._loop = loop;
        // Only the loop reports an error: a single run of no length just ends, but a loop would
        // have to start over without end. The expectation is set before the call that may log.
        if (loop) tw.log().ExpectError("'_duration' of the looping configuration Zero is 0");
        auto shake = shaker->Play(&c);
        tw.Frame();
        EXPECT_FALSE(shake->isPlaying());
        EXPECT_EQ(shaker->shakeCount(), 0);
        EXPECT_FALSE(cam->isWorldToCameraMatrixSet());
        // The progress of a run is time divided by its duration, so a duration of 0 could bring
        // infinities or NaN into the matrix. The loop visits the 16 elements by column and row.
        const Matrix4x4 m = cam->worldToCameraMatrix();
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m[i / 4][i % 4]));
    }
}

TEST_F(Shakes, PlayWithoutAConfigurationIsAnErrorAndPlaysNothing) {
    tw.log().ExpectError("CameraShaker.Play -> Argument 'configuration' is null.");
    EXPECT_EQ(shaker->Play(nullptr), nullptr);
    // The result keeps the size and order of the list, with null in the place of a missing
    // configuration, so a caller can match shakes to configurations by index.
    const std::vector<engine::Ref<CameraShakeConfiguration>> list{&config, nullptr};
    const auto shakes = shaker->Play(list);
    ASSERT_EQ(shakes.size(), 2u);
    EXPECT_TRUE(shakes[0]);
    EXPECT_FALSE(shakes[1]);
    EXPECT_EQ(shaker->shakeCount(), 1);
}

// The global shaker follows the navigator's current camera and gives a camera it leaves its own
// view back.
TEST(GlobalShaker, FollowsTheCurrentCameraAndRestoresTheOneItLeaves) {
    test::TestWorld tw;
    GameObject* rig = GameObject::Create("Rig");
    game::CameraNavigator* navigator = rig->AddComponent<game::CameraNavigator>();
    GameObject* navGo = GameObject::Create("NavigationCamera");
    navGo->transform().SetParent(&rig->transform());
    navGo->transform().SetPosition({0, 20, -10});
    Camera* navCam = navGo->AddComponent<Camera>();
    navigator->SetNavigationCamera(navCam);
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    other->transform().SetPosition({5, 5, 5});

    // No camera sits on this object, which makes the shaker the global one, in contrast to the
    // shaker of the fixture above.
    CameraShaker* global = GameObject::Create("GlobalShaker")->AddComponent<CameraShaker>();
    ASSERT_EQ(CameraShaker::globalShakerInstance.get(), global);
    EXPECT_TRUE(global->syncWithCurrentCamera());
    EXPECT_NE(GameObject::Create("Second")->AddComponent<CameraShaker>(),
              CameraShaker::globalShakerInstance.get())
        << "the first one stays global";

    CameraShakeConfiguration config;
    // Looping, so the shake cannot run out while the cameras change and the count at the end stays
    // meaningful.
    Steady(config, NoiseType::None, 1.0f, true);
    config._moveExtents = {0, 1, 0};
    global->Play(&config);
    tw.Frame();
    EXPECT_EQ(global->camera(), navCam);
    // The shaker's own object moves along with the camera it follows.
    EXPECT_LT(glm::length(global->transform().position() - navCam->transform().position()), 1e-5f);
    ExpectMatrixNear(ShakeOf(*navCam), glm::translate(Matrix4x4(1.0f), Vector3(0, 1, 0)));

    // Two things must happen in the next frame: the old camera loses its shaken view, and the same
    // shake goes on with the new one.
    navigator->SetNavigationCamera(other);
    tw.Frame();
    EXPECT_FALSE(navCam->isWorldToCameraMatrixSet());
    EXPECT_EQ(global->camera(), other);
    ExpectMatrixNear(ShakeOf(*other), glm::translate(Matrix4x4(1.0f), Vector3(0, 1, 0)));

    // Without a navigator there is no current camera: the shakes wait, nothing is touched.
    engine::Destroy(rig);
    tw.Frames(2);
    EXPECT_FALSE(game::CameraNavigator::instance);
    EXPECT_FALSE(other->isWorldToCameraMatrixSet());
    EXPECT_EQ(global->camera(), nullptr);
    // The shake is kept although there is no camera to apply it to.
    EXPECT_EQ(global->shakeCount(), 1);
    CameraShaker::globalShakerInstance = nullptr;
}

// One row: which of the two influences are switched on, where the source is and how fast it moves,
// and the multiplier expected from that.
struct FactorCase {
    const char* title;
    bool distanceBased;
    bool velocityBased;
    float distance;
    float speed;
    float factor;
};

TEST(ShakeSource, WeakensWithDistanceAndStrengthensWithSpeed) {
    // The distance factor falls in a line to 0 at 100: 1 - 50 / 100 = 0.5, and it stays 0 beyond.
    // A speed of 5 counts as half. With both on, the factors multiply: (1 - 25 / 100) * 0.5 =
    // 0.375. An influence that is off counts as 1, whatever the distance or speed.
    const FactorCase cases[] = {
        {"half way", true, false, 50.0f, 0.0f, 0.5f},    {"at the limit", true, false, 100.0f, 0.0f, 0.0f},
        {"beyond it", true, false, 150.0f, 0.0f, 0.0f},  {"both", true, true, 25.0f, 5.0f, 0.375f},
        {"speed only", false, true, 25.0f, 20.0f, 1.0f}, {"neither", false, false, 80.0f, 5.0f, 1.0f},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(c.title);
        test::TestWorld tw;
        CameraShaker* shaker = GameObject::Create("Shaker")->AddComponent<CameraShaker>();
        GameObject* go = GameObject::Create("Source");
        // The shaker stays at the origin, so this coordinate is the distance between the two.
        go->transform().SetPosition({0, 0, c.distance});
        engine::Rigidbody* body = go->AddComponent<engine::Rigidbody>();
        // Without this the body would gain speed while falling, and the factor after the step
        // would drift.
        body->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        // Sideways, so the distance hardly changes over a step.
        body->SetVelocity({c.speed, 0, 0});
        CameraShakeSource* source = go->AddComponent<CameraShakeSource>();
        CameraShakeConfiguration config;
        config._duration = 10.0f;
        source->_configuration = &config;
        source->_distanceBased = c.distanceBased;
        source->_velocityBased = c.velocityBased;
        auto shake = source->Shake(shaker);
        ASSERT_TRUE(shake);
        EXPECT_NEAR(shake->multiplier(), c.factor, 1e-4f) << "rescaled at once";
        EXPECT_TRUE(source->isPlaying());
        tw.Frame();
        // The wider tolerance allows for the movement of the body in the step.
        EXPECT_NEAR(shake->multiplier(), c.factor, 0.01f) << "and after each physics step";
        // Reset in every round, because the first shaker stays global and the next round creates a
        // new one in a new world.
        CameraShaker::globalShakerInstance = nullptr;
    }
}

TEST(ShakeSource, OnAHandSteppedEnemyTheSpeedIsTakenAgainstTheAgentsOwnAndAStandingAgentGivesNone) {
    // The car moves at 4, so the factor is 4 / 8 = 0.5 for the first agent and 4 / 2 = 2, limited
    // to 1, for the second. An agent speed of 0 would be a division by zero and must give a factor
    // of 0.
    const std::pair<float, float> cases[] = {{8.0f, 0.5f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& [agentSpeed, factor] : cases) {
        SCOPED_TRACE(agentSpeed);
        test::TestWorld tw;
        CameraShaker* shaker = GameObject::Create("Shaker")->AddComponent<CameraShaker>();
        GameObject* car = GameObject::Create("Car");
        auto* agent = car->AddComponent<engine::NavMeshAgent>();
        agent->speed = agentSpeed;
        agent->acceleration = 0.0f;
        // The velocity comes from the stepper, as this car has no rigid body to read it from.
        car->AddComponent<game::NavigationAgentStepper>()->SetVelocity({0, 0, 4});
        CameraShakeSource* source = car->AddComponent<CameraShakeSource>();
        CameraShakeConfiguration config;
        config._duration = 10.0f;
        source->_configuration = &config;
        source->_velocityBased = true;
        auto shake = source->Shake(shaker);
        ASSERT_TRUE(shake);
        EXPECT_NEAR(shake->multiplier(), factor, 1e-5f);
        // Stated separately to name the danger of the row with the standing agent: neither
        // infinity nor NaN may reach the multiplier.
        EXPECT_TRUE(std::isfinite(shake->multiplier()));
        CameraShaker::globalShakerInstance = nullptr;
    }
}

TEST(GlobalShaker, TheInterfaceCamerasShakerIsNeverTheGlobalOne) {
    test::TestWorld tw;
    GameObject* gui = GameObject::Create("GUICamera");
    // The object stays inactive until all three components are on it, so that the activation finds
    // the camera, its shaker and the interface camera together.
    gui->SetActive(false);
    gui->AddComponent<Camera>();
    auto* interfaceShaker = gui->AddComponent<CameraShaker>();
    auto* interfaceCamera = gui->AddComponent<game::GUICamera>();
    gui->SetActive(true);
    EXPECT_EQ(game::GUICamera::instance.get(), interfaceCamera);
    EXPECT_EQ(interfaceCamera->cameraShaker(), interfaceShaker);
    // Checked while this is the only shaker in the world, so no other one can have taken the
    // global place first.
    EXPECT_FALSE(CameraShaker::globalShakerInstance);
    engine::Destroy(gui);
    tw.Frame();
    EXPECT_FALSE(game::GUICamera::instance);
}

TEST(ShakeSource, DisablingStopsItsLoopsAndLetsSingleRunsPlayOn) {
    test::TestWorld tw;
    GameObject* cam = GameObject::Create("Cam");
    cam->AddComponent<Camera>();  // a shaker steps its shakes only with a camera
    CameraShaker* shaker = cam->AddComponent<CameraShaker>();
    // One looping and one single configuration on two sources of the same object, so that both
    // reactions to disabling are seen side by side.
    CameraShakeConfiguration looping, single;
    looping._loop = true;
    single._duration = 0.5f;
    GameObject* go = GameObject::Create("Source");
    CameraShakeSource* loopSource = go->AddComponent<CameraShakeSource>();
    loopSource->_configuration = &looping;
    CameraShakeSource* singleSource = go->AddComponent<CameraShakeSource>();
    singleSource->_configuration = &single;
    auto loop = loopSource->Shake(shaker);
    auto once = singleSource->Shake(shaker);
    tw.Frame();
    loopSource->SetEnabled(false);
    singleSource->SetEnabled(false);
    // The loop ends within the SetEnabled call, before another frame is stepped.
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(loopSource->isPlaying());
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(singleSource->isPlaying());
    // About 0.67 s, so the single run of 0.5 s comes to its own end even though its source is
    // disabled.
    tw.Frames(40);
    EXPECT_FALSE(singleSource->isPlaying());
    // Enabled again with `_shakeWhenEnabled`: it plays at once, its records reused.
    GameObject::Create("GlobalShaker")->AddComponent<CameraShaker>();
    // Enabling passes no shaker, so the source depends on the global one created above; the shaker
    // next to the camera is not global.
    singleSource->_shakeWhenEnabled = true;
    singleSource->SetEnabled(true);
    EXPECT_TRUE(singleSource->isPlaying());
    CameraShaker::globalShakerInstance = nullptr;
}

TEST(ShakeSource, WithoutAShakerNothingPlaysAndWithoutAConfigurationItSaysSo) {
    test::TestWorld tw;
    CameraShakeSource* source = GameObject::Create("Source")->AddComponent<CameraShakeSource>();
    CameraShakeConfiguration config;
    source->_configuration = &config;
    // Called without an argument, the source falls back to the global shaker, and there is none
    // yet.
    EXPECT_EQ(source->Shake(), nullptr) << "no global shaker: silently nothing";
    CameraShaker* shaker = GameObject::Create("Shaker")->AddComponent<CameraShaker>();
    source->_configuration = nullptr;
    // A missing configuration is reported, unlike a missing shaker. The shaker is passed in here,
    // so the configuration is the only thing lacking.
    tw.log().ExpectError("Configuration is null.");
    EXPECT_EQ(source->Shake(shaker), nullptr);
    EXPECT_FALSE(source->isPlaying());
    CameraShaker::globalShakerInstance = nullptr;
}

TEST(ShakeContent, ConfigurationsLoadByNameAndSourceLimitsBelowATenThousandthAreLoadErrors) {
    test::ContentWorld cw;
    // The types must be registered before the load, which finds the class by the type name in the
    // file.
    game::RegisterCamera(cw.types());
    cw.Write("config/Hit.json", R"({"type": "CameraShakeConfiguration", "fields": {
        "_noiseType": "Sin", "_timeKind": "Unscaled", "_moveExtents": [0, 2, 0], "_duration": 0.25,
        "_loop": true}})");
    auto loaded = cw.content().LoadAsset("Hit");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    // The loader returns a general asset, so the cast also proves that the right class was
    // created.
    auto* hit = dynamic_cast<CameraShakeConfiguration*>(loaded.value());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->noiseType(), NoiseType::Sin);
    EXPECT_EQ(hit->timeKind(), TimeKind::Unscaled);
    EXPECT_FLOAT_EQ(hit->moveExtents().y, 2.0f);
    EXPECT_FLOAT_EQ(hit->duration(), 0.25f);
    EXPECT_TRUE(hit->loop());
    // The speed is not in the file, so this is the default of the configuration, which loading
    // must leave alone.
    EXPECT_FLOAT_EQ(hit->speed(), 10.0f);

    // Both limits act as divisors, so a value near 0 has to be refused when loading. The value
    // 0.00001 lies below the bound of 0.0001.
    for (const char* field : {"_distanceMaxValue", "_velocityMaxValue"}) {
        SCOPED_TRACE(field);
        cw.Write("templates/Bad.json",
                 std::string(R"({"name": "Bad", "components": [{"type": "CameraShakeSource", ")") + field +
                     R"(": 0.00001}]})");
        auto bad = cw.content().LoadTemplate("Bad");
        ASSERT_FALSE(bad.ok());
        // The error names the component type and the field, so whoever wrote the content can find
        // the place.
        EXPECT_EQ(bad.error().field, std::string("CameraShakeSource.") + field) << bad.error().ToString();
    }
}

}  // namespace
