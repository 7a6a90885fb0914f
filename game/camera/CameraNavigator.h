#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CinematicSequence.h"
#include "game/camera/GunnerCamera.h"
#include "game/camera/SplineController.h"
#include "game/combat/Tower.h"
#include "game/ui/hud/GunnerCameraGui.h"

namespace game {

class TVMissile;

/// Moves the mission's view between the strategic camera and the gunner view of a tower.
/// Members so far: `instance`, `splineController`, `navigationCamera`, `currentCamera`,
/// `activeTVMissile`, `currentTower`,
/// `Navigate`, `StrategicView`, `ActivateTower`, `DeactivateTower` and
/// `ReleaseTvMissileCamera`, `gunnerCameraInstance` and `gunnerCameraGuiInstance` (made from
/// their templates on creation, inactive until the gunner view); entering the gunner view attaches
/// the gunner camera to the tower's mount and hands the tower to the player, leaving it hands it
/// back; the camera moves, cinematics and the steerable missile come with the cameras, so the
/// view changes at once.
class CameraNavigator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraNavigator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("splineController", &CameraNavigator::_splineController);
        f.Field("gunnerCameraTemplate", &CameraNavigator::gunnerCameraTemplate);
        f.Field("gunnerCameraGuiTemplate", &CameraNavigator::gunnerCameraGuiTemplate);
    }
    engine::Ref<GunnerCamera> gunnerCameraTemplate;        ///< optional
    engine::Ref<GunnerCameraGui> gunnerCameraGuiTemplate;  ///< optional
    static inline engine::Ref<CameraNavigator> instance;

    SplineController* splineController() const { return _splineController.get(); }
    /// The strategic camera: the first camera on the navigator's object or its children.
    engine::Camera* navigationCamera() const { return _navigationCamera.get(); }
    void SetNavigationCamera(engine::Camera* value) { _navigationCamera = value; }
    /// The camera the mission is seen through; so far always the navigation camera (the gunner
    /// and missile cameras come with the glide).
    engine::Camera* currentCamera() const { return _navigationCamera.get(); }
    /// The steerable missile whose camera is in use; none so far.
    TVMissile* activeTVMissile() const { return nullptr; }
    /// The tower whose gunner view is active or being entered; none in the strategic view.
    Tower* currentTower() const { return _currentTower.get(); }
    /// The gunner camera and the gunner heads-up display made on creation; none without templates.
    GunnerCamera* gunnerCameraInstance() const { return _gunnerCameraInstance.get(); }
    GunnerCameraGui* gunnerCameraGuiInstance() const { return _gunnerCameraGuiInstance.get(); }

    /// Into the gunner view of `tower` (nothing more without one).
    void Navigate(CinematicSequence* cinematicSequence, Tower* tower);
    /// Back to the strategic view (nothing without a current tower).
    void StrategicView();
    /// Shows the conflict canvas and the joystick; no deployment in the gunner view; the wave
    /// preview gives way to the approach bars.
    void ActivateTower();
    /// Hides the conflict canvas and the joystick; deployment again; the approach bars give way
    /// to the preview of the current wave.
    void DeactivateTower();
    /// Nothing unless `tvMissile` is the active missile.
    void ReleaseTvMissileCamera(TVMissile* tvMissile) { (void)tvMissile; }

    void OnCreate() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    /// The gunner camera on the tower's mount, the display, the tower activated and manned.
    void AttachGunnerView();
    /// The tower deactivated (cooldowns zeroed), the zoom reset, the camera and display away.
    void DetachGunnerView();

    engine::Ref<SplineController> _splineController;
    engine::Ref<Tower> _currentTower;
    engine::Ref<engine::Camera> _navigationCamera;
    engine::Ref<GunnerCamera> _gunnerCameraInstance;
    engine::Ref<GunnerCameraGui> _gunnerCameraGuiInstance;
};

}  // namespace game
