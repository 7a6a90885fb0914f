#include "game/camera/CameraNavigator.h"

#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraOwner.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/VirtualJoystick.h"
#include "game/missions/MissionController.h"

namespace game {

void CameraNavigator::OnCreate() {
    instance = this;
    _navigationCamera = gameObject().GetComponentInChildren<engine::Camera>();
    if (GunnerCamera* t = gunnerCameraTemplate.get())
        if (engine::GameObject* copy = engine::Instantiate(&t->gameObject()))
            _gunnerCameraInstance = copy->GetComponent<GunnerCamera>();
    if (GunnerCameraGui* t = gunnerCameraGuiTemplate.get())
        if (engine::GameObject* copy = engine::Instantiate(&t->gameObject()))
            _gunnerCameraGuiInstance = copy->GetComponent<GunnerCameraGui>();
    // Both wait for the gunner view.
    if (GunnerCamera* camera = _gunnerCameraInstance.get()) camera->Deactivate();
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->gameObject().SetActive(false);
}

void CameraNavigator::Navigate(CinematicSequence* cinematicSequence, Tower* tower) {
    (void)cinematicSequence;
    if (!tower) return;
    _currentTower = tower;
    ActivateTower();
}

void CameraNavigator::StrategicView() {
    if (!_currentTower) return;
    DeactivateTower();
    _currentTower = nullptr;
}

namespace {
ClearAllWavesObjective* WaveObjective(const MissionController& controller) {
    return controller.missionDefinition ? controller.missionDefinition->GetObjective<ClearAllWavesObjective>()
                                        : nullptr;
}
}  // namespace

void CameraNavigator::ActivateTower() {
    if (MissionController* controller = MissionController::instance.get()) {
        if (controller->canvasStage2) controller->canvasStage2->gameObject().SetActive(true);
        if (controller->joystick) controller->joystick->gameObject().SetActive(true);
        if (ClearAllWavesObjective* waves = WaveObjective(*controller)) {
            waves->HideCurrentWaveVisualization();
            waves->ShowEnemyApproachProgressBars();
        }
    }
    if (TowerSpawner* spawner = TowerSpawner::instance.get()) spawner->SetEnabled(false);
    AttachGunnerView();
}

void CameraNavigator::AttachGunnerView() {
    Tower* tower = _currentTower.get();
    if (!tower) return;
    if (GunnerCamera* camera = _gunnerCameraInstance.get()) {
        if (CameraOwner* owner = tower->cameraOwner()) camera->Attach(*owner);
        camera->Activate();
    }
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->gameObject().SetActive(true);
    tower->Activate();
    tower->SetControllerType(ControllerType::Player);
}

void CameraNavigator::DetachGunnerView() {
    if (Tower* tower = _currentTower.get()) tower->Deactivate(true);
    if (GunnerCamera* camera = _gunnerCameraInstance.get()) {
        if (CameraZoomWithLevels* zoom = camera->cameraZoomWithLevels()) zoom->ForceReset();
        camera->Detach();
    }
    if (GunnerCameraGui* gui = _gunnerCameraGuiInstance.get()) gui->gameObject().SetActive(false);
}

void CameraNavigator::DeactivateTower() {
    DetachGunnerView();
    if (MissionController* controller = MissionController::instance.get()) {
        if (controller->canvasStage2) controller->canvasStage2->gameObject().SetActive(false);
        if (controller->joystick) controller->joystick->gameObject().SetActive(false);
        if (ClearAllWavesObjective* waves = WaveObjective(*controller)) {
            waves->HideEnemyApproachProgressBars();
            waves->VisualizeCurrentWave();
            waves->RefreshWarpPortalPreviews();
        }
    }
    if (TowerSpawner* spawner = TowerSpawner::instance.get()) spawner->SetEnabled(true);
}

}  // namespace game
