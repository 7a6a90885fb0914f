#include "game/camera/CinematicSequence.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"

namespace game {

engine::Routine CinematicSequence::Play() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    engine::Camera* camera = navigator ? navigator->navigationCamera() : nullptr;
    if (camera && targetTransform)
        camera->transform().SetPositionAndRotation(targetTransform->position(), targetTransform->rotation());
    co_await engine::WaitForSeconds(_duration);
}

}  // namespace game
