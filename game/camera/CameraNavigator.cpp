/*
 * Moves the view between the strategic and the gunner camera by one progress value, which
 * `OnFrame` steps up to 1 on the way in and down to 0 on the way back. `Navigate` and
 * `StrategicView` prepare the start pose and fog and set the moving flag; the views themselves
 * change over in `ActivateTower` and `DeactivateTower`, which `OnFrame` calls at the gunner end.
 * `_from` picks the direction and flips when an end is reached. The current tower stays set from
 * the start of the way in to the end of the return, and the zoom, missile and return calls do
 * nothing without it.
 */
#include "game/camera/CameraNavigator.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/RenderSettings.h"
#include "engine/serialize/Instantiate.h"
#include "game/camera/CameraOwner.h"
#include "game/camera/GUICamera.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/VirtualJoystick.h"
#include "game/missions/Challenges.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
using FadeStatus = FadeInOutBase::FadeStatus;

namespace {

MissionController* Mission() {
    return MissionController::instance.get();
}

MissionDefinition* Definition() {
    MissionController* controller = Mission();
    return controller ? controller->missionDefinition.get() : nullptr;
}

// True also means that `Definition()` is not null, so code under this test uses the definition
// without checking it again.
bool DynamicFog() {
    const MissionDefinition* definition = Definition();
    return definition && definition->dynamicFogDensityDuringNavigation;
}

// Accepts null, so optional objects can be passed straight from their references.
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

bool ActiveAndEnabled(const engine::Component* component) {
    return component && component->isActiveAndEnabled();
}

}  // namespace

// ---------------------------------------------------------------- creation

void CameraNavigator::OnCreate() {
    instance = this;
    // Taken first, before the missile camera joins the children; the children of an object
    // being created may not count as active yet.
    _windSfx = gameObject().GetComponent<FadeInOutAudioSource>();
    _touchPanCameraScript = gameObject().GetComponentInParent<TouchPanCameraScript>(true);
    if (!_navigationCamera) _navigationCamera = gameObject().GetComponentInChildren<engine::Camera>(true);
    if (!_tvMissileCameraInstance && tvMissileCameraTemplate) {
        // Starts out as a child of the navigator; attaching it to a missile moves it from there.
        // Like the two objects made after it, it is switched off until a missile is attached.
        _tvMissileCameraInstance = engine::Instantiate(tvMissileCameraTemplate.get(), Vector3(0.0f),
                                                       Quaternion(1.0f, 0.0f, 0.0f, 0.0f), &transform());
        SetObjectActive(_tvMissileCameraInstance.get(), false);
    }
    if (!_tvMissileCameraGuiInstance && tvMissileCameraGuiTemplate) {
        _tvMissileCameraGuiInstance = engine::Instantiate(tvMissileCameraGuiTemplate.get());
        SetObjectActive(_tvMissileCameraGuiInstance.get(), false);
    }
    if (!_tvMissileOcclusionBoxInstance && tvMissileOcclusionBoxTemplate) {
        _tvMissileOcclusionBoxInstance = engine::Instantiate(tvMissileOcclusionBoxTemplate.get());
        SetObjectActive(_tvMissileOcclusionBoxInstance.get(), false);
    }
    if (attachableCameraTemplate) _gunnerCameraInstance = engine::Instantiate(attachableCameraTemplate.get());
    // Comes after the gunner camera is made, because the label refresh below reads that camera's
    // zoom level.
    if (gunnerCameraGuiTemplate) {
        _gunnerCameraGuiInstance = engine::Instantiate(gunnerCameraGuiTemplate.get());
        if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) {
            gui->Attach([this] { ToggleZoom(); }, stationsRoot.get(), _splineController.get(),
                        weaponSelector.get());
            RefreshZoomLevelLabel();
        }
    }
}

void CameraNavigator::OnStart() {
    if (engine::Canvas* display = _tvMissileCameraGuiInstance.get())
        if (GUICamera* gui = GUICamera::instance.get()) display->worldCamera = gui->camera();
    ClearAllWavesObjective* waves = waveObjective();
    // `front()` below needs at least one wave.
    if (!waves || waves->waves.empty()) return;
    if (SplineStop* station = waves->waves.front().splineControllerMoveTo.get()) {
        if (SplineController* rail = _splineController.get()) rail->MoveTo(station, false);
        if (Tower* tower = Mission()->playerTower.get())
            tower->SetControllerType(ControllerType::LookAtAnimation);
    }
}

void CameraNavigator::OnDestroy() {
    // Leaves the slot alone when another navigator has taken it since.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- queries

engine::Camera* CameraNavigator::currentCamera() const {
    // A current tower does not yet mean the gunner view: it is set as soon as the way in starts,
    // so the cameras' own active states decide from here on.
    if (!_currentTower) return _navigationCamera.get();
    if (ActiveAndEnabled(_gunnerCameraInstance.get())) return _gunnerCameraInstance->camera();
    if (ActiveAndEnabled(_tvMissileCameraInstance.get())) return _tvMissileCameraInstance->camera();
    return _navigationCamera.get();
}

// The fade has to fit into the part of the glide after the threshold. A duration of 2 with a
// threshold of 0.9 leaves 0.2 seconds, less 0.1, so 0.1; the default duration of 0.3 gives 0.03 -
// 0.1 = -0.07, which becomes 0.
float CameraNavigator::OverlayFadeDuration() const {
    // Below 0 the shell's fade would never end and the view would stay dark; at 0 it ends at once.
    return std::max(duration * (1.0f - navigationScreenSpaceEffectThreshold) - 0.1f, 0.0f);
}

// A result other than null proves that the mission controller exists too, since the definition is
// reached through it. `OnStart`, `ActivateTower` and `DeactivateTower` rely on this where they use
// the controller after testing only the waves.
ClearAllWavesObjective* CameraNavigator::waveObjective() const {
    const MissionDefinition* definition = Definition();
    return definition ? definition->GetObjective<ClearAllWavesObjective>() : nullptr;
}

engine::GameObject* CameraNavigator::rig() const {
    TouchPanCameraScript* panner = _touchPanCameraScript.get();
    return panner ? &panner->gameObject() : nullptr;
}

void CameraNavigator::SetCurrentTower(Tower* value) {
    _currentTower = value;
    OnCurrentTowerChanged();
}

// Panning is off from the start of the way in to the end of the return, so the rig is not panned
// while the camera glides from or to its pose.
void CameraNavigator::OnCurrentTowerChanged() {
    if (TouchPanCameraScript* panner = _touchPanCameraScript.get()) panner->SetEnabled(!_currentTower);
}

// ---------------------------------------------------------------- the way in

void CameraNavigator::Navigate(CinematicSequence* cinematicSequence, Tower* tower) {
    StartCoroutine(NavigateC(cinematicSequence, tower));
}

// The arguments are references held by value because they live on in the coroutine across the wait
// for the cut scene; the tower is tested after that wait, when it may be gone.
engine::Routine CameraNavigator::NavigateC(engine::Ref<CinematicSequence> cinematicSequence,
                                           engine::Ref<Tower> tower) {
    // Remembered before the wait, since the sequence may no longer exist when the pose is chosen
    // below.
    const bool withCinematic = static_cast<bool>(cinematicSequence);
    if (withCinematic) {
        if (TowerSpawner* spawner = TowerSpawner::instance.get())
            spawner->SetSpawnBeaconScreenIndicatorsActive(false);
        if (MissionController* controller = Mission())
            controller->SetPlayerTowerScreenIndicatorVisibility(false, true);
        co_await cinematicSequence->Play();
        if (const MissionDefinition* definition = Definition())
            if (auto* boss = definition->GetObjective<DefeatBossInUnderSecondsObjective>())
                boss->SetBossSpawned(true);
    }
    if (!tower) co_return;

    SetCurrentTower(tower.get());
    _isMoving = true;
    // A pose held from an earlier return would otherwise replace the live gunner camera as the
    // target.
    _navigatingToHeld = false;
    if (engine::Camera* cam = _navigationCamera.get()) {
        if (withCinematic)
            StoreFromPose(cam->transform());  // the cut scene left the camera at its last shot
        else
            StoreParentPoseAsFrom();
    }
    if (DynamicFog()) {
        _fogDensityFrom = engine::RenderSettings::fogDensity();
        _fogDensityTo = Definition()->fogDensityConflictView;
    }
    if (FadeInOutAudioSource* wind = _windSfx.get()) wind->FadeIn();
    // An earlier transition's shake is ended first so that two do not overlap, and the handle is
    // dropped so that nothing stale remains when no source is set.
    if (_transitionCameraShake && _transitionCameraShake->isPlaying()) _transitionCameraShake->Stop();
    _transitionCameraShake.reset();
    if (CameraShakeSource* source = transitionCameraShakeSource.get()) {
        // The shake is given the glide's length before it starts.
        if (CameraShakeConfiguration* configuration = source->configuration())
            configuration->SetDuration(duration);
        _transitionCameraShake = source->Shake();
    }
    if (GunnerCamera* gunner = _gunnerCameraInstance.get()) {
        CameraOwner* mount = tower->cameraOwner();
        if (!mount)
            engine::Log::Warning("CameraNavigator: the tower '" + tower->gameObject().name +
                                     "' has no CameraOwner; the gunner camera rides on nothing.",
                                 &tower->gameObject());
        // Has to be done before the glide's first frame: `OnFrame` reads the gunner camera's pose
        // anew each time as its target, and so follows a mount that moves. With no mount the glide
        // still runs, towards wherever the unowned camera is.
        gunner->Attach(mount);
    }
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) {
        WeaponSelector* selector = tower->weaponSelector();
        if (CompoundGun* slot = selector ? selector->currentWeapon() : nullptr) gui->SetAbilities(*slot);
    }
    if (MissionController* controller = Mission()) {
        if (ObjectivesOverview* overview = controller->objectivesOverview.get()) overview->Collapse();
        controller->SetPlayerTowerScreenIndicatorVisibility(false, false);
    }
}

// Runs on the frame that finds the way in at 1 or more. The gunner side is switched on before the
// strategic side goes off, and `DeactivateTower` reverses the switches on the way back.
void CameraNavigator::ActivateTower() {
    MissionController* controller = Mission();
    if (controller) SetObjectActive(controller->canvasStage2.get(), true);
    if (GunnerCamera* gunner = _gunnerCameraInstance.get()) gunner->Activate();
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->Show();
    if (Tower* tower = _currentTower.get()) tower->Activate();
    if (controller) SetObjectActive(controller->joystick.get(), true);
    // The fades go before the rig is switched off: a fade activates its object when inactive,
    // and the wind sits on the navigator inside the rig. An overlay that never darkened (a
    // frame carried the progress past the threshold) stays clear: fading it out would start
    // from black.
    if (FadeInOutScreenSpace* overlay = fadeInOutScreenSpace.get(); overlay && !OverlayCleared())
        overlay->FadeOut();
    if (FadeInOutAudioSource* wind = _windSfx.get()) wind->FadeOut();
    if (engine::GameObject* strategicRig = rig()) strategicRig->SetActive(false);
    SetObjectActive(_navigationCamera.get(), false);
    ClearAllWavesObjective* waves = waveObjective();
    if (waves) {
        waves->HideCurrentWaveVisualization();
        waves->ShowEnemyApproachProgressBars();
    }
    if (TowerSpawner* spawner = TowerSpawner::instance.get()) spawner->SetEnabled(false);
    if (_transitionCameraShake && _transitionCameraShake->isPlaying()) _transitionCameraShake->Stop();
    if (waves)
        if (Tower* tower = controller->playerTower.get()) tower->SetControllerType(ControllerType::Player);
}

// ---------------------------------------------------------------- the way back

void CameraNavigator::StrategicView() {
    if (!_currentTower) return;
    // `_from` has been true since the gunner view was reached, so `OnFrame` now takes the return
    // branch and counts the progress down.
    _isMoving = true;
    // The `From` members belong to progress 0, whichever way the move runs. On the return this
    // pose is therefore the destination.
    StoreParentPoseAsFrom();
    if (DynamicFog()) {
        // The same holds for the fog: the preparation density sits at progress 0, where the return
        // ends, and the present density at progress 1, where it begins.
        _fogDensityFrom = Definition()->fogDensityPreparationView;
        _fogDensityTo = engine::RenderSettings::fogDensity();
    }
    // The navigator finds the panner among its parents, so it lives under this rig, which
    // `ActivateTower` switched off. The rig has to be active again for the return to get its
    // frames.
    if (engine::GameObject* strategicRig = rig()) strategicRig->SetActive(true);
}

// Called by `OnFrame` with the progress at 1 or more, once the overlay is fully dark or when there
// is none, so that the changeover is not seen through an overlay.
void CameraNavigator::DeactivateTower() {
    MissionController* controller = Mission();
    if (controller) SetObjectActive(controller->canvasStage2.get(), false);
    if (Tower* tower = _currentTower.get()) tower->Deactivate(true);
    if (GunnerCamera* gunner = _gunnerCameraInstance.get()) {
        // Detaching leaves the camera at the world origin; the last fifth of the glide heads
        // for the pose the player last saw instead.
        _navigatingToPosition = gunner->transform().position();
        _navigatingToRotation = gunner->transform().rotation();
        _navigatingToHeld = true;
        gunner->Detach();
    }
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->Hide();
    if (controller) SetObjectActive(controller->joystick.get(), false);
    if (GunnerCamera* gunner = _gunnerCameraInstance.get())
        if (CameraZoomWithLevels* zoom = gunner->cameraZoomWithLevels()) zoom->ForceReset();
    SetObjectActive(_navigationCamera.get(), true);
    ClearAllWavesObjective* waves = waveObjective();
    if (waves) {
        waves->HideEnemyApproachProgressBars();
        waves->VisualizeCurrentWave();
        waves->RefreshWarpPortalPreviews();
    }
    if (TowerSpawner* spawner = TowerSpawner::instance.get()) spawner->SetEnabled(true);
    if (FadeInOutScreenSpace* overlay = fadeInOutScreenSpace.get()) {
        // Matches the 0.2 of progress that `OnFrame` leaves for the rest of the glide: with a
        // duration of 0.3 both take 0.06 seconds. A negative duration counts as 0.
        overlay->duration = std::max(0.2f * duration, 0.0f);
        overlay->FadeOut();
    }
    // The rail goes to the station of the wave that is current now, which may be a later one than
    // the first wave used in `OnStart`. With no current wave, or a wave without a station, the
    // rail and the tower's controller type stay as they are.
    if (waves)
        if (ClearAllWavesObjective::Wave* wave = waves->currentWave())
            if (SplineStop* station = wave->splineControllerMoveTo.get()) {
                if (SplineController* rail = _splineController.get()) rail->MoveTo(station, false);
                if (Tower* tower = controller->playerTower.get())
                    tower->SetControllerType(ControllerType::LookAtAnimation);
            }
}

// ---------------------------------------------------------------- each frame

void CameraNavigator::StoreFromPose(const engine::Transform& pose) {
    _navigatingFromPosition = pose.position();
    _navigatingFromRotation = pose.rotation();
}

// Takes the parent's pose because that is where the camera rests: the return ends by setting its
// local offset and rotation to zero. The camera's own pose serves when it has no parent.
void CameraNavigator::StoreParentPoseAsFrom() {
    engine::Camera* cam = _navigationCamera.get();
    if (!cam) return;
    const engine::Transform* parent = cam->transform().parent();
    StoreFromPose(parent ? *parent : cam->transform());
}

// An overlay still fading out counts as cleared, so a new move can darken it again without
// waiting. The result is false when there is no overlay.
bool CameraNavigator::OverlayCleared() const {
    const FadeInOutScreenSpace* overlay = fadeInOutScreenSpace.get();
    return overlay &&
           (overlay->fadeStatus == FadeStatus::FadingOut || overlay->fadeStatus == FadeStatus::FadedOut);
}

// Callers test `OverlayCleared` first, which proves that the overlay exists. The duration is set
// before every fade in because `DeactivateTower` leaves its own value in the same field.
void CameraNavigator::FadeOverlayIn() {
    FadeInOutScreenSpace* overlay = fadeInOutScreenSpace.get();
    overlay->duration = OverlayFadeDuration();
    overlay->FadeIn();
}

void CameraNavigator::OnFrame() {
    if (!_isMoving) return;
    // The pose and fog use the progress the frame began with, and the step taken below shows on
    // the next frame. The frame that finds 1 or more therefore still places the camera at the far
    // end before the views change over.
    const float t = _t;
    // A glide without length cannot be divided into: it jumps to its end.
    const float step = duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;

    if (engine::Camera* cam = _navigationCamera.get()) {
        // With neither a held pose nor a gunner camera the target equals the start, and the camera
        // stays where it is.
        Vector3 toPosition = _navigatingFromPosition;
        Quaternion toRotation = _navigatingFromRotation;
        if (_navigatingToHeld) {
            toPosition = _navigatingToPosition;
            toRotation = _navigatingToRotation;
        } else if (const GunnerCamera* gunner = _gunnerCameraInstance.get()) {
            toPosition = gunner->transform().position();
            toRotation = gunner->transform().rotation();
        }
        // The progress can step past either end and a curve can overshoot; the clamp keeps the
        // camera between the two poses.
        const float move = engine::Mathf::Clamp01(navigationAnimationMovementCurve.Evaluate(t));
        const float turn = engine::Mathf::Clamp01(navigationAnimationRotationCurve.Evaluate(t));
        cam->transform().SetPositionAndRotation(
            _navigatingFromPosition + (toPosition - _navigatingFromPosition) * move,
            engine::Slerp(_navigatingFromRotation, toRotation, turn));
    }
    if (DynamicFog()) {
        const float blend =
            engine::Mathf::Clamp01(Definition()->navigationAnimationFogDensityCurve.Evaluate(t));
        engine::RenderSettings::SetFogDensity(engine::Mathf::Lerp(_fogDensityFrom, _fogDensityTo, blend));
    }

    FadeInOutScreenSpace* overlay = fadeInOutScreenSpace.get();
    if (_from) {
        // The return ends on the frame that begins at 0 or below, one frame after the step that
        // got there.
        if (t <= 0.0f) {
            if (engine::Camera* cam = _navigationCamera.get()) {
                // Puts the camera exactly at rest on its parent, whatever the curves give at 0, so
                // that it moves along with the rig again.
                cam->transform().SetLocalPosition(Vector3(0.0f));
                cam->transform().SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            }
            SetCurrentTower(nullptr);
            _isMoving = false;
            _from = false;
            // Removes the undershoot: a last step from 0.02 by 0.05 leaves -0.03, and the next way
            // in has to begin at 0.
            _t = 0.0f;
            _navigatingToHeld = false;
            if (MissionController* controller = Mission()) {
                if (ObjectivesOverview* overview = controller->objectivesOverview.get()) overview->Expand();
                controller->SetPlayerTowerScreenIndicatorVisibility(true, false);
            }
            return;
        }
        // The return waits at 1 while the overlay darkens, since no step is taken during a fade
        // in. Once the fade has started the overlay no longer counts as cleared, so it is not
        // started again.
        if (t >= 1.0f && OverlayCleared()) FadeOverlayIn();
        // Without an overlay there is nothing to wait for.
        if (!overlay || overlay->fadeStatus == FadeStatus::FadedIn) {
            // Setting the progress to 0.2 below makes this test fail on later frames, so the
            // changeover happens once for each return.
            if (_t >= 1.0f) {
                DeactivateTower();
                // The glide from 1 to 0.2 is left out, as the overlay would hide it. The rest
                // takes a fifth of the duration, while the screen clears.
                _t = 0.2f;
            }
        }
        // The status is read again here because `DeactivateTower` may just have changed it.
        if (!overlay || overlay->fadeStatus != FadeStatus::FadingIn) _t -= step;
        return;
    }
    if (t < 1.0f) {
        // With a threshold of 0.9 the darkening starts on the first frame that begins at 0.9 or
        // more, while the camera keeps gliding. The progress does not wait for this fade, unlike
        // on the return.
        if (t >= navigationScreenSpaceEffectThreshold && OverlayCleared()) FadeOverlayIn();
        // With a duration of 0.3 and frames of 0.03 seconds each step is 0.1, so the way in takes
        // about ten frames.
        _t += step;
        return;
    }
    ActivateTower();
    _isMoving = false;
    _from = true;
    // Cuts off the overshoot of the last step, so the return starts from exactly 1.
    _t = 1.0f;
}

// ---------------------------------------------------------------- missile and zoom

void CameraNavigator::AttachTvMissileCamera(TVMissile* tvMissile) {
    Tower* tower = _currentTower.get();
    // The tower's enabled flag pairs this method with `ReleaseTvMissileCamera`: it is turned off
    // here and has to be off there, so neither can run twice in a row.
    if (!tvMissile || _activeTvMissile || !tower || !tower->enabled()) return;
    _activeTvMissile = tvMissile;
    tower->SetEnabled(false);
    tower->Deactivate(false);
    // The gunner camera is switched off but not detached. It keeps its place on the tower, and the
    // release has only to switch it on again.
    SetObjectActive(_gunnerCameraInstance.get(), false);
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->Hide();
    if (TVMissileOcclusionBox* box = _tvMissileOcclusionBoxInstance.get()) box->Show();
    SetObjectActive(_tvMissileCameraGuiInstance.get(), true);
    if (TVMissileCamera* missileCamera = _tvMissileCameraInstance.get()) {
        // Attached before it is activated, so that its first view is already from the missile.
        missileCamera->Attach(tvMissile);
        missileCamera->Activate();
    }
}

void CameraNavigator::ReleaseTvMissileCamera(TVMissile* tvMissile) {
    Tower* tower = _currentTower.get();
    if (!_activeTvMissile || _activeTvMissile.get() != tvMissile || !tower || tower->enabled()) return;
    _activeTvMissile = nullptr;
    if (MissionController* controller = Mission())
        if (VirtualJoystick* joystick = controller->joystick.get()) joystick->Restart();
    if (TVMissileOcclusionBox* box = _tvMissileOcclusionBoxInstance.get()) box->Hide();
    SetObjectActive(_tvMissileCameraGuiInstance.get(), false);
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->Show();
    tower->Activate();
    SetObjectActive(_gunnerCameraInstance.get(), true);
    tower->SetEnabled(true);
    // Comes last, so the gunner camera is active again before the missile's camera is taken away.
    if (TVMissileCamera* missileCamera = _tvMissileCameraInstance.get()) missileCamera->Detach();
}

void CameraNavigator::ToggleZoom() {
    if (!_currentTower) return;
    if (GunnerCamera* gunner = _gunnerCameraInstance.get())
        if (CameraZoomWithLevels* zoom = gunner->cameraZoomWithLevels()) zoom->IncrementZoomLevel();
}

// Changes the text only when both the zoom levels and the button's label exist; `OnCreate` calls
// it so that the starting level is shown.
void CameraNavigator::RefreshZoomLevelLabel() {
    GunnerCameraGui* gui = _gunnerCameraGuiInstance.get();
    GunnerCamera* gunner = _gunnerCameraInstance.get();
    CameraZoomWithLevels* zoom = gunner ? gunner->cameraZoomWithLevels() : nullptr;
    engine::TextLabel* label = gui ? gui->zoomButtonRichText() : nullptr;
    if (zoom && label) label->text = zoom->selectedZoomLevel().label();
}

}  // namespace game
