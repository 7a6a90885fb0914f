/*
 * Jitters the local position around the pose stored at start while intensity is left, then
 * restores that pose once, with `_isShaking` guarding the single restore.
 */
#include "game/camera/CameraShakeOld.h"

#include "engine/math/Random.h"

namespace game {

void CameraShakeOld::OnFrame() {
    if (_shakeIntensity > 0.0f) {
        transform().SetLocalPosition(_originPosition + engine::Random::insideUnitSphere() * _shakeIntensity);
        _shakeIntensity -= shakeDecay;
    } else if (_isShaking) {
        transform().SetLocalPosition(_originPosition);
        transform().SetLocalRotation(_originRotation);
        _isShaking = false;
    }
}

}  // namespace game
