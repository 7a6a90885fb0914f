#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraShakeSource.h"
#include "game/camera/CinematicSequence.h"
#include "game/camera/GunnerCamera.h"
#include "game/camera/SplineController.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/TVMissile.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/TVMissileOcclusionBox.h"
#include "game/combat/Tower.h"
#include "game/shell/foundation/FadeInOutAudioSource.h"
#include "game/shell/foundation/FadeInOutScreenSpace.h"
#include "game/ui/hud/GunnerCameraGui.h"

namespace game {

class ClearAllWavesObjective;

/// The single controller of what the player sees in a mission scene. In preparation the view is
/// the strategic navigation camera under the strategic rig (the object carrying the panner); in
/// the conflict stage it is the gunner camera on the player's tower, or the missile camera while
/// a steerable missile flies.
///
/// The move between the two runs on game time over `duration`: on the way in the navigation
/// camera glides along two curves into the gunner camera's pose while the fog follows the
/// mission's curve, the wind fades in and a transition shake plays; from the progress
/// `navigationScreenSpaceEffectThreshold` the overlay darkens, and at the end the gunner view
/// takes over under it. On the way back the gunner view first darkens, everything is switched
/// back under the black screen, and the last fifth of the glide is shown as the screen clears.
///
/// The overlay fades take duration × (1 − threshold) − 0.1 seconds, or none when that is not
/// positive (a fade of no time completes at once), so every setting finishes both ways.
class CameraNavigator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraNavigator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("duration", &CameraNavigator::duration);
        f.Field("tvMissileCameraTemplate", &CameraNavigator::tvMissileCameraTemplate);
        f.Field("tvMissileCameraGuiTemplate", &CameraNavigator::tvMissileCameraGuiTemplate);
        f.Field("tvMissileOcclusionBoxTemplate", &CameraNavigator::tvMissileOcclusionBoxTemplate);
        f.Field("navigationAnimationMovementCurve", &CameraNavigator::navigationAnimationMovementCurve);
        f.Field("navigationAnimationRotationCurve", &CameraNavigator::navigationAnimationRotationCurve);
        f.Field("fadeInOutScreenSpace", &CameraNavigator::fadeInOutScreenSpace);
        f.Field("fadeInOutScreenSpaceCinematics", &CameraNavigator::fadeInOutScreenSpaceCinematics);
        f.Field("transitionCameraShakeSource", &CameraNavigator::transitionCameraShakeSource);
        f.Field("navigationScreenSpaceEffectThreshold",
                &CameraNavigator::navigationScreenSpaceEffectThreshold);
        f.Field("gunnerCameraGuiTemplate", &CameraNavigator::gunnerCameraGuiTemplate);
        f.Field("attachableCameraTemplate", &CameraNavigator::attachableCameraTemplate);
        f.Field("stationsRoot", &CameraNavigator::stationsRoot);
        f.Field("splineController", &CameraNavigator::_splineController);
        f.Field("weaponSelector", &CameraNavigator::weaponSelector);
    }
    /// The zoom button's click.
    static void Methods(engine::MethodTable<CameraNavigator>& m) {
        m.Base<engine::Behaviour>();
        m.Method("ToggleZoom", &CameraNavigator::ToggleZoom);
    }

    static inline engine::Ref<CameraNavigator> instance;

    // Editor-set.
    float duration = 0.3f;  ///< game seconds of a full glide; 0 or less jumps
    engine::Ref<TVMissileCamera> tvMissileCameraTemplate;
    engine::Ref<engine::Canvas> tvMissileCameraGuiTemplate;
    engine::Ref<TVMissileOcclusionBox> tvMissileOcclusionBoxTemplate;
    engine::AnimationCurve navigationAnimationMovementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve navigationAnimationRotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<FadeInOutScreenSpace> fadeInOutScreenSpace;  ///< the transitions' black overlay
    engine::Ref<FadeInOutScreenSpace> fadeInOutScreenSpaceCinematics;
    engine::Ref<CameraShakeSource> transitionCameraShakeSource;
    float navigationScreenSpaceEffectThreshold = 0.9f;  ///< progress at which the way in darkens
    engine::Ref<GunnerCameraGui> gunnerCameraGuiTemplate;
    engine::Ref<GunnerCamera> attachableCameraTemplate;
    engine::Ref<engine::Transform> stationsRoot;
    engine::Ref<WeaponSelector> weaponSelector;

    SplineController* splineController() const { return _splineController.get(); }
    void SetSplineController(SplineController* value) { _splineController = value; }
    /// The strategic camera: the first camera on the navigator's object or its children.
    engine::Camera* navigationCamera() const { return _navigationCamera.get(); }
    void SetNavigationCamera(engine::Camera* value) { _navigationCamera = value; }
    /// The camera the mission is seen through: the gunner camera while it is active and enabled,
    /// else the missile camera while that one is, else the navigation camera.
    engine::Camera* currentCamera() const;
    /// The tower whose gunner view is active or being entered; none in the strategic view.
    Tower* currentTower() const { return _currentTower.get(); }
    void SetCurrentTower(Tower* value);
    TVMissile* activeTVMissile() const { return _activeTvMissile.get(); }
    TouchPanCameraScript* touchPanCameraScript() const { return _touchPanCameraScript.get(); }
    GunnerCamera* gunnerCameraInstance() const { return _gunnerCameraInstance.get(); }
    GunnerCameraGui* gunnerCameraGuiInstance() const { return _gunnerCameraGuiInstance.get(); }
    TVMissileCamera* tvMissileCameraInstance() const { return _tvMissileCameraInstance.get(); }
    engine::Canvas* tvMissileCameraGuiInstance() const { return _tvMissileCameraGuiInstance.get(); }
    TVMissileOcclusionBox* tvMissileOcclusionBoxInstance() const {
        return _tvMissileOcclusionBoxInstance.get();
    }

    /// Transition progress: 0 at the strategic end, 1 at the gunner end.
    [[nodiscard]] float t() const { return _t; }
    [[nodiscard]] bool isMoving() const { return _isMoving; }
    /// The gunner view has been reached: the next move is the return.
    [[nodiscard]] bool from() const { return _from; }
    /// Seconds the transitions' overlay fades take with the current settings.
    [[nodiscard]] float OverlayFadeDuration() const;

    /// Plays `cinematicSequence` (when given), then glides into the gunner view of `tower`
    /// (nothing more without one).
    void Navigate(CinematicSequence* cinematicSequence, Tower* tower);
    /// Starts the return to the strategic view; nothing while no tower is current.
    void StrategicView();
    /// Switches the gunner view to the missile's camera; only with no missile active and an
    /// enabled current tower.
    void AttachTvMissileCamera(TVMissile* tvMissile);
    /// Back from the missile's camera; only for the active missile, with the tower disabled.
    void ReleaseTvMissileCamera(TVMissile* tvMissile);
    /// Steps the gunner zoom to its next level; nothing in the strategic view.
    void ToggleZoom();
    /// The selected zoom level's label into the zoom button.
    void RefreshZoomLevelLabel();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine NavigateC(engine::Ref<CinematicSequence> cinematicSequence, engine::Ref<Tower> tower);
    void ActivateTower();
    void DeactivateTower();
    void OnCurrentTowerChanged();
    ClearAllWavesObjective* waveObjective() const;
    void StoreFromPose(const engine::Transform& pose);
    void StoreParentPoseAsFrom();
    bool OverlayCleared() const;
    void FadeOverlayIn();
    /// The strategic rig: the panner's object.
    engine::GameObject* rig() const;

    engine::Ref<GunnerCameraGui> _gunnerCameraGuiInstance;
    engine::Ref<GunnerCamera> _gunnerCameraInstance;
    engine::Ref<TVMissileCamera> _tvMissileCameraInstance;
    engine::Ref<engine::Canvas> _tvMissileCameraGuiInstance;
    engine::Ref<TVMissileOcclusionBox> _tvMissileOcclusionBoxInstance;
    engine::Ref<TVMissile> _activeTvMissile;
    float _t = 0.0f;
    bool _isMoving = false;
    bool _from = false;
    engine::Vector3 _navigatingFromPosition{0.0f};
    engine::Quaternion _navigatingFromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The gunner camera's pose kept when it is detached, the far end of the return's last fifth.
    bool _navigatingToHeld = false;
    engine::Vector3 _navigatingToPosition{0.0f};
    engine::Quaternion _navigatingToRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _fogDensityFrom = 0.0f;
    float _fogDensityTo = 0.0f;
    engine::Ref<FadeInOutAudioSource> _windSfx;
    std::shared_ptr<CameraShake> _transitionCameraShake;
    engine::Ref<TouchPanCameraScript> _touchPanCameraScript;
    engine::Ref<SplineController> _splineController;
    engine::Ref<engine::Camera> _navigationCamera;
    engine::Ref<Tower> _currentTower;
};

}  // namespace game
