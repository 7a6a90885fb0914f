// A wave's cut scene on the real navigator with a screen fade of its own: the timeline from
// black to the held shot and back, the letterbox, the panner and the interface; and the tower
// cinematic that hands a tower's slots to the AI aimed at an object.

#include <gtest/gtest.h>

#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/camera/CinematicSequence.h"
#include "game/camera/GUICamera.h"
#include "game/camera/TowerCinematic.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/WeaponSelector.h"
#include "game/fx/BlackBars.h"
#include "tests/game/camera/NavigatorFixture.h"

namespace {

using engine::GameObject;
using Status = game::FadeInOutBase::FadeStatus;

// The navigator fixture with what a cut scene touches: a fade of its own beside the navigator's
// usual overlay, letterbox bars on the navigation camera, an interface camera to hide and a shot
// to look from. The constructor also runs Start, so a test can play the sequence straight away.
struct CutScene : test::NavigatorFixture {
    game::FadeInOutScreenSpace* fade = nullptr;
    game::BlackBars* bars = nullptr;
    game::CinematicSequence* cinematic = nullptr;
    GameObject* shot = nullptr;
    engine::Camera* gui = nullptr;

    CutScene() {
        GameObject* fadeObject = GameObject::Create("CinematicsFade");
        // Kept inactive until the duration is set and the mission has started, so the fade wakes
        // with its final values.
        fadeObject->SetActive(false);
        fade = fadeObject->AddComponent<game::FadeInOutScreenSpace>();
        fade->duration = 0.5f;
        navigator->fadeInOutScreenSpaceCinematics = fade;
        bars = navigationCamera->gameObject().AddComponent<game::BlackBars>();
        // The bars take the same half second as the fade and end at 0.3, the value the timeline
        // test reads once the picture is back.
        bars->_animation._duration = 0.5f;
        bars->_animation._animationCurveInstance._end = 0.3f;
        GameObject* guiObject = GameObject::Create("GUICamera");
        gui = guiObject->AddComponent<engine::Camera>();
        guiObject->AddComponent<game::GUICamera>();
        Start();
        fadeObject->SetActive(true);
        shot = GameObject::Create("Shot");
        shot->transform().SetPosition({-30, 12, 4});
        GameObject* sequence = GameObject::Create("Cinematic");
        sequence->SetActive(false);  // as the wave's copy is
        cinematic = sequence->AddComponent<game::CinematicSequence>();
        cinematic->targetTransform = &shot->transform();
    }
    // The sequence's object is switched on for as long as it plays, so its own active flag tells
    // whether the scene is running.
    bool Playing() const { return cinematic->gameObject().activeSelf(); }
    /// Frames until the fade reads `status` (at most 3 s).
    int Until(Status status) {
        // A frame runs before each look, so a state that already holds on entry is first seen
        // after one frame, and the count returned is the number of frames run. 180 frames are the
        // 3 s limit.
        for (int i = 1; i <= 180; ++i) {
            tw.Frame();
            if (fade->fadeStatus == status) return i;
        }
        // This marks the test as failed without ending it; the -1 keeps a caller that checks the
        // count from taking it for a real one.
        ADD_FAILURE() << "the fade never reached its state";
        return -1;
    }
};

TEST(CinematicSequence, TheShotHoldsFourSecondsOfGameTimeOnceTheOverlayHasClearedThenAllIsPutBack) {
    CutScene c;
    ASSERT_TRUE(c.panner->enabled());
    c.navigator->Navigate(c.cinematic, nullptr);
    EXPECT_TRUE(c.Playing());
    EXPECT_FALSE(c.panner->enabled());
    // Once black, in that same frame, the fade turns back.
    const int black = c.Until(Status::FadingOut);
    EXPECT_NEAR(black, 30, 2) << "the fade's half second";
    // Under the black the camera takes the shot, the interface goes and the bars come.
    EXPECT_LT(engine::Distance(c.navigationCamera->transform().position(), c.shot->transform().position()),
              1e-4f);
    EXPECT_FALSE(c.gui->enabled());
    EXPECT_TRUE(c.bars->enabled());
    c.Until(Status::FadedOut);
    // The end value of 0.3 is shared by two bars, which gives the height of 0.15 checked next.
    EXPECT_FLOAT_EQ(c.bars->_t, 0.3f) << "in by the time the picture is back";
    EXPECT_NEAR(c.bars->barHeight(), 0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(c.bars->alpha(), 1.0f);
    // A pause holds the scene.
    engine::Time::SetTimeScale(0.0f);
    // Two seconds of frames at time scale 0. Were they counted, the 3.9 s that follow would make
    // 5.9 and the four-second hold would be long over.
    c.Seconds(2.0);
    engine::Time::SetTimeScale(1.0f);
    // 3.9 s and then 0.2 s put the two checks on either side of the four-second mark, 234 and 246
    // frames into the hold.
    c.Seconds(3.9);
    EXPECT_TRUE(c.Playing());
    EXPECT_EQ(c.bars->_animation.state(), game::AnimatedLerpState::AnimatedIn) << "held, not yet sliding out";
    c.Seconds(0.2);
    EXPECT_FALSE(c.Playing());
    EXPECT_EQ(c.bars->_animation.state(), game::AnimatedLerpState::AnimatingOut);
    EXPECT_TRUE(c.gui->enabled());
    EXPECT_TRUE(c.panner->enabled()) << "back as it was";
    // The bars need 0.5 s to slide out, so after 0.6 s they must be finished and disabled.
    c.Seconds(0.6);
    EXPECT_FALSE(c.bars->enabled()) << "the bars switch off once out";
    EXPECT_LT(engine::Distance(c.navigationCamera->transform().position(), c.shot->transform().position()),
              1e-4f)
        << "the camera stays at the shot";
}

TEST(CinematicSequence, APannerOffBeforeStaysOffAndAFollowerRidesFromItsStartOnEveryPlay) {
    CutScene c;
    c.panner->SetEnabled(false);  // the build menu had it off
    GameObject* railObject = GameObject::Create("CutRail");
    auto* rail = railObject->AddComponent<engine::Spline>();
    // A straight rail along x, so the rider's x alone tells how far it has come.
    rail->points = {{0, 20, 0}, {10, 20, 0}, {20, 20, 0}, {30, 20, 0}};
    GameObject* riderObject = GameObject::Create("Rider");
    auto* rider = riderObject->AddComponent<engine::SplineFollower>();
    rider->spline = rail;
    rider->speed = 5.0f;
    c.cinematic->_splineFollow = rider;
    // The second play is the real check: the rider was left far along the rail by the first and
    // has to be back below x = 1 when the picture returns.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        c.navigator->Navigate(c.cinematic, nullptr);
        c.Until(Status::FadingOut);
        EXPECT_LT(rider->transform().position().x, 1.0f) << "from the start";
        c.Until(Status::FadedOut);
        // At most 300 frames, 5 s for a hold of four, so a sequence that never ends fails at the
        // assertion below and does not hang the test.
        for (int i = 0; i < 300 && c.Playing(); ++i) c.tw.Frame();
        ASSERT_FALSE(c.Playing());
        // The camera keeps the follower's pose of the last frame the sequence ran.
        EXPECT_LT(
            engine::Distance(c.navigationCamera->transform().position(), riderObject->transform().position()),
            5.0f / 60.0f + 1e-3f);
        // At a speed of 5 the four seconds of the hold alone cover about 20 units, so a camera
        // that followed the rider must be well past 10. The distance check before it allows one
        // frame of travel, 5 / 60.
        EXPECT_GT(c.navigationCamera->transform().position().x, 10.0f);
        EXPECT_FALSE(c.panner->enabled());
        // Lets the bars finish their half second before the next play starts.
        c.Seconds(1.0);
    }
}

TEST(CinematicSequence, AbandonedOnceTheInterfaceIsHiddenItStillShowsItAgain) {
    CutScene c;
    c.navigator->Navigate(c.cinematic, nullptr);
    c.Until(Status::FadingOut);
    // A few frames under the black let the sequence hide the interface; the assertion makes sure
    // there is something to undo.
    c.tw.Frames(3);
    ASSERT_FALSE(c.gui->enabled());
    // No frame runs between this and the checks, so the interface must come back as part of the
    // stop itself, not through a later update.
    c.navigator->StopAllCoroutines();
    EXPECT_TRUE(c.gui->enabled());
    EXPECT_FALSE(c.Playing());
    EXPECT_FALSE(c.panner->enabled()) << "only a finished scene gives the panner back";
}

// A tower with two slots, the object it is to shoot at a plain one (not an enemy).
struct TowerWithSlots {
    // Declared first: members are initialised in order, and the objects below are created in this
    // world. It is also destroyed last.
    test::TestWorld tw;
    GameObject* towerObject = GameObject::Create("Tower");
    game::Tower* tower = nullptr;
    game::CompoundGun* slots[2] = {};
    GameObject* drone = GameObject::Create("Drone");
    TowerWithSlots() {
        towerObject->SetActive(false);
        tower = towerObject->AddComponent<game::Tower>();
        towerObject->AddComponent<game::WeaponSelector>();
        for (auto*& slot : slots) {
            GameObject* o = GameObject::Create("Slot", &towerObject->transform());
            slot = o->AddComponent<game::CompoundGun>();
            // The slots start under the player, so a change to AI, or the lack of one, shows in
            // the tests.
            slot->SetControllerType(game::ControllerType::Player);
        }
        towerObject->SetActive(true);
        // The collider sits on a child, so aiming at the drone means finding it below the object
        // that was named.
        GameObject* hull = GameObject::Create("Hull", &drone->transform());
        hull->AddComponent<engine::BoxCollider>();
    }
    // Builds the cinematic inactive, fills in its fields and then activates it. With autoPlay set,
    // that activation already plays it, so the caller gets one that is running; without a tower
    // the target stays null.
    game::TowerCinematic* Cinematic(bool withTower, bool autoPlay = true) {
        GameObject* o = GameObject::Create("TowerCinematic");
        o->SetActive(false);
        auto* c = o->AddComponent<game::TowerCinematic>();
        if (withTower) c->target = tower;
        c->shootAt = &drone->transform();
        c->autoPlay = autoPlay;
        o->SetActive(true);
        return c;
    }
};

TEST(TowerCinematic, PlayingHandsEverySlotToTheAiAimedAtTheObjectAndStopLeavesThemAimless) {
    TowerWithSlots t;
    // No error for an object that is not an enemy: the record takes its collider's transform.
    game::TowerCinematic* cinematic = t.Cinematic(true);
    const engine::Collider* hull = t.drone->GetComponentInChildren<engine::Collider>(true);
    for (game::CompoundGun* slot : t.slots) {
        EXPECT_EQ(slot->controllerType(), game::ControllerType::AI);
        EXPECT_EQ(slot->targetInfo().sourceCollider(), hull);
        EXPECT_EQ(slot->targetInfo().transform(), &hull->transform());
    }
    // Stop clears the target but does not return the slots to the player: they stay with the AI
    // and have nothing to aim at.
    cinematic->Stop();
    for (game::CompoundGun* slot : t.slots) {
        EXPECT_EQ(slot->controllerType(), game::ControllerType::AI);
        EXPECT_EQ(slot->targetInfo().sourceCollider(), nullptr);
    }
}

TEST(TowerCinematic, WithoutATowerItReportsAndDoesNothing) {
    TowerWithSlots t;
    // Has to be announced before the cinematic is built, because activating it already plays it
    // and logs the error.
    t.tw.log().ExpectError("Cinematic 'target' parameter is null.");
    game::TowerCinematic* cinematic = t.Cinematic(false);
    // Called by hand as well, so a missing tower is covered on both paths, and Stop is tried with
    // nothing playing. The slots must still belong to the player.
    cinematic->Play();
    cinematic->Stop();
    for (game::CompoundGun* slot : t.slots) EXPECT_EQ(slot->controllerType(), game::ControllerType::Player);
    EXPECT_TRUE(t.tw.log().Contains(engine::LogLevel::Error, "Cinematic 'target' parameter is null."));
}

}  // namespace
