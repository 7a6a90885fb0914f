/*
 * Ties a movement shake to the camera's active period, starting it on activation and ending it on
 * deactivation.
 */
#include "game/combat/TVMissileCamera.h"

namespace game {

void TVMissileCamera::StopShake() {
    if (_cameraShake && _cameraShake->isPlaying()) _cameraShake->Stop();
    _cameraShake.reset();
}

void TVMissileCamera::Activate() {
    AttachableCamera::Activate();
    // The old shake ends first, so activating twice does not leave two running.
    StopShake();
    if (CameraShakeSource* source = _movementCameraShakeSource.get()) _cameraShake = source->Shake();
}

void TVMissileCamera::Deactivate() {
    AttachableCamera::Deactivate();
    StopShake();
}

}  // namespace game
