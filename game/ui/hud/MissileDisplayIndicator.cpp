/*
 * Supplies the lookups around two subclass hooks: OnCreated runs once the image is found, and
 * Present runs after each frame in which both references still resolve.
 */
#include "game/ui/hud/MissileDisplayIndicator.h"

#include "game/camera/CameraNavigator.h"
#include "game/combat/TVMissileCamera.h"

namespace game {

void MissileDisplayIndicator::OnCreate() {
    _rawImage = gameObject().GetComponent<engine::RawImage>();
    if (!_rawImage) {
        engine::Log::Error("Field '_rawImage' is null.", &gameObject());
        SetEnabled(false);
        return;
    }
    OnCreated(*_rawImage);
}

void MissileDisplayIndicator::OnStart() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    TVMissileCamera* missileCamera = navigator ? navigator->tvMissileCameraInstance() : nullptr;
    // A missing navigator and a missing camera both leave _target empty, so the single check below
    // covers either cause.
    if (missileCamera) _target = &missileCamera->transform();
    if (!_target) {
        engine::Log::Error("Field '_target' is null: there is no steerable-missile camera.", &gameObject());
        SetEnabled(false);
    }
}

void MissileDisplayIndicator::OnAfterFrame() {
    // Both are weak: the display may outlive the missile camera when a scene unloads.
    engine::RawImage* image = _rawImage.get();
    engine::Transform* target = _target.get();
    if (image && target) Present(*image, *target);
}

}  // namespace game
