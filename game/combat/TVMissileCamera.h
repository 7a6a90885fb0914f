#pragma once

#include <memory>

#include "game/camera/AttachableCamera.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraShakeSource.h"

namespace game {

/// The camera that rides on the steerable missile, with its looping movement shake on the
/// global shaker while it is active.
class TVMissileCamera : public AttachableCamera {
public:
    static void Describe(engine::Fields<TVMissileCamera>& f) {
        f.Base<AttachableCamera>();
        f.Field("_movementCameraShakeSource", &TVMissileCamera::_movementCameraShakeSource);
    }
    engine::Ref<CameraShakeSource> _movementCameraShakeSource;  ///< optional; editor-set

    /// Activates the camera and restarts its movement shake.
    void Activate() override;
    /// Deactivates the camera and stops its movement shake.
    void Deactivate() override;
    CameraShake* cameraShake() const { return _cameraShake.get(); }

private:
    void StopShake();

    std::shared_ptr<CameraShake> _cameraShake;
};

}  // namespace game
