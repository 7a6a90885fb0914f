/*
 * Plays the cut scene as one coroutine that passes through timed steps, with a second coroutine
 * moving the camera when a spline follower is set. `Play` changes shared things, the panner, the
 * interface camera and the event system, and `Finish` gives the last two back. `FinishOnExit` ties
 * that same `Finish` to the life of the coroutine, so stopping it midway restores them as well.
 * The camera is moved only while the screen is black, so the jump to the shot is not seen.
 */
#include "game/camera/CinematicSequence.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GUICamera.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/missions/MissionController.h"

namespace game {

namespace {
// Null while there is no navigator, so callers test the result before they use it.
engine::Camera* NavigationCamera() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    return navigator ? navigator->navigationCamera() : nullptr;
}
}  // namespace

/// Runs the finish when the routine ends or is abandoned after the interface was hidden.
struct CinematicSequence::FinishOnExit {
    // A reference, not a plain pointer: the destructor may run after the sequence is gone, and
    // then does nothing.
    engine::Ref<CinematicSequence> sequence;
    bool armed = false;
    ~FinishOnExit() {
        if (armed)
            if (CinematicSequence* s = sequence.get()) s->Finish();
    }
};

void CinematicSequence::OnCreate() {
    TakeReferences();
    // It waits at its start until the sequence plays.
    if (engine::SplineFollower* follower = _splineFollow.get()) follower->isRunning = false;
}

// Fills only the references that are still empty, so it can be called again: at creation the
// navigator may not exist yet, and `Play` makes a second attempt.
void CinematicSequence::TakeReferences() {
    if (!_fadeInOutScreenSpace)
        if (CameraNavigator* navigator = CameraNavigator::instance.get())
            _fadeInOutScreenSpace = navigator->fadeInOutScreenSpaceCinematics;
    if (!_blackBars)
        if (engine::Camera* camera = NavigationCamera())
            _blackBars = camera->gameObject().GetComponent<BlackBars>();
}

engine::Routine CinematicSequence::Play() {
    engine::Ref<CinematicSequence> self(this);
    // The sequence is an inactive copy until it plays.
    gameObject().SetActive(true);
    TakeReferences();
    CameraNavigator* navigator = CameraNavigator::instance.get();
    engine::Ref<TouchPanCameraScript> panner = navigator ? navigator->touchPanCameraScript() : nullptr;
    engine::Ref<FadeInOutScreenSpace> fade = _fadeInOutScreenSpace;

    // 1. The panner is off for the whole scene; the screen goes black.
    const bool pannerWasEnabled = panner && panner->enabled();
    if (panner) panner->SetEnabled(false);
    if (fade) fade->FadeIn(false);
    co_await engine::NextFrame();
    // 2.
    while (fade && fade->fadeStatus != FadeInOutBase::FadeStatus::FadedIn) co_await engine::NextFrame();
    // The object may have been destroyed during the wait, so its members are not touched until
    // this check has passed.
    if (!self) co_return;
    // 3. Under the black screen the wave's boss appears.
    if (MissionController* mission = MissionController::instance.get())
        if (ClearAllWavesObjective::Appearance* appearance = mission->GetPointOfInterest().appearance)
            appearance->StartManually();
    // 4. The shot. A follower starts from its beginning on every play, a replay too.
    if (engine::SplineFollower* follower = _splineFollow.get()) {
        follower->ResetToStart();
        follower->isRunning = true;
        StartCoroutine(SynchronizeRoutine());
    } else if (engine::Camera* camera = NavigationCamera()) {
        if (engine::Transform* target = targetTransform.get())
            camera->transform().SetPositionAndRotation(target->position(), target->rotation());
    }
    // 5. The interface goes; the letterbox comes; the picture clears.
    FinishOnExit finish{self, true};
    if (GUICamera* gui = GUICamera::instance.get())
        if (engine::Camera* camera = gui->camera()) camera->SetEnabled(false);
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        // Kept so that `Finish` turns on the very event system disabled here, without asking which
        // one is current by then.
        _eventSystemTmp = events;
        events->SetEnabled(false);
    }
    if (BlackBars* bars = _blackBars.get()) bars->ShowAnimated();
    if (fade) fade->FadeOut(false);
    co_await engine::NextFrame();
    // 6.
    while (fade && fade->fadeStatus != FadeInOutBase::FadeStatus::FadedOut) co_await engine::NextFrame();
    // 7.
    co_await engine::WaitForSeconds(_duration);
    if (!self) co_return;
    // 8.
    if (BlackBars* bars = _blackBars.get()) bars->HideAnimated();
    // Disarmed before the direct call, or the destructor would run `Finish` a second time.
    finish.armed = false;
    Finish();
    if (panner) panner->SetEnabled(pannerWasEnabled);
}

void CinematicSequence::Finish() {
    gameObject().SetActive(false);
    if (GUICamera* gui = GUICamera::instance.get())
        if (engine::Camera* camera = gui->camera()) camera->SetEnabled(true);
    if (engine::EventSystem* events = _eventSystemTmp.get()) events->SetEnabled(true);
    _eventSystemTmp = nullptr;
}

// Both ends are looked up anew each frame, so a missing follower or camera only skips that frame's
// move.
engine::Routine CinematicSequence::SynchronizeRoutine() {
    while (true) {
        engine::SplineFollower* follower = _splineFollow.get();
        engine::Camera* camera = NavigationCamera();
        if (follower && camera)
            camera->transform().SetPositionAndRotation(follower->transform().position(),
                                                       follower->transform().rotation());
        co_await engine::NextFrame();
    }
}

}  // namespace game
