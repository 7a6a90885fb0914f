/*
 * On creation, publishes itself as the shared instance and caches its camera, shaker and starting
 * culling mask, which stays -1 when there is no camera.
 */
#include "game/camera/GUICamera.h"

#include "game/camera/CameraShaker.h"

namespace game {

void GUICamera::OnCreate() {
    instance = this;
    _camera = gameObject().GetComponent<engine::Camera>();
    _cameraShaker = gameObject().GetComponent<CameraShaker>();
    if (const engine::Camera* cam = _camera.get()) _initialCullingMask = cam->cullingMask;
    if (engine::AudioSource* source = _audioSourceGui.get()) source->ignoreListenerPause = true;
}

}  // namespace game
