/*
 * Combines the running shakes into one matrix and writes it over the camera's view matrix after
 * the frame. `Play` fills the list that `OnAfterFrame` steps and prunes; both that pass and
 * `StopAll` hand the view back through `ResetWorldToCameraMatrix`. The global instance is claimed
 * on creation and released on destruction.
 */
#include "game/camera/CameraShaker.h"

#include "engine/core/Log.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GUICamera.h"

namespace game {

void CameraShaker::OnCreate() {
    _cameraShakes.reserve(10);
    engine::Camera* own = gameObject().GetComponent<engine::Camera>();
    const GUICamera* interfaceCamera = gameObject().GetComponent<GUICamera>();
    if (!globalShakerInstance && !own && !interfaceCamera) globalShakerInstance = this;
    _camera = own;
    _syncWithCurrentCamera = own == nullptr;
}

void CameraShaker::OnDestroy() {
    if (globalShakerInstance == this) globalShakerInstance = nullptr;
}

std::shared_ptr<CameraShake> CameraShaker::Play(CameraShakeConfiguration* configuration) {
    if (!configuration) {
        engine::Log::Error("CameraShaker.Play -> Argument 'configuration' is null.", &gameObject());
        return nullptr;
    }
    auto shake = std::make_shared<CameraShake>();
    shake->Play(configuration);
    _cameraShakes.insert(_cameraShakes.begin(), shake);
    return shake;
}

std::vector<std::shared_ptr<CameraShake>> CameraShaker::Play(
    const std::vector<engine::Ref<CameraShakeConfiguration>>& configurations) {
    std::vector<std::shared_ptr<CameraShake>> shakes;
    shakes.reserve(configurations.size());
    // A null entry adds a null result, so results and configurations match index by index.
    for (const auto& configuration : configurations) shakes.push_back(Play(configuration.get()));
    return shakes;
}

void CameraShaker::StopAll() {
    for (const auto& shake : _cameraShakes) shake->Stop();
    _cameraShakes.clear();
    if (engine::Camera* cam = _camera.get()) cam->ResetWorldToCameraMatrix();
}

void CameraShaker::OnAfterFrame() {
    if (_cameraShakes.empty()) return;
    if (_syncWithCurrentCamera) {
        // Scenes without a navigator (the campaign map, tests) simply have no current camera.
        CameraNavigator* navigator = CameraNavigator::instance.get();
        engine::Camera* current = navigator ? navigator->currentCamera() : nullptr;
        if (current != _camera.get()) {
            // Gives the previous camera its own view back before switching; otherwise it would
            // keep the last shaken matrix.
            if (engine::Camera* old = _camera.get()) old->ResetWorldToCameraMatrix();
            _camera = current;
        }
    }
    engine::Camera* cam = _camera.get();
    // Without a camera the shakes wait unstepped in the list while their clocks run on, so a short
    // run may be over by the time one appears.
    if (!cam) return;
    if (_syncWithCurrentCamera)
        transform().SetPositionAndRotation(cam->transform().position(), cam->transform().rotation());

    engine::Matrix4x4 m(1.0f);
    bool removed = false;
    for (size_t i = 0; i < _cameraShakes.size();) {
        CameraShake& shake = *_cameraShakes[i];
        const std::optional<engine::Matrix4x4> r = shake.Step();
        if (!shake.isPlaying() || !r) {
            _cameraShakes.erase(_cameraShakes.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            continue;
        }
        // The list is newest first and each matrix is appended on the right, so the oldest shake
        // acts on a point first and the newest last.
        m = m * *r;
        ++i;
    }
    m = m * DownTheNegativeZAxisMatrix;
    if (_cameraShakes.empty()) {
        // Resets only in the frame that removed the last shake; later frames leave at the empty
        // check on top.
        if (removed) cam->ResetWorldToCameraMatrix();
    } else {
        // Read from right to left: world to local, the z flip, then the shakes. The local matrix
        // matches the followed camera because its pose was copied above.
        cam->SetWorldToCameraMatrix(m * transform().worldToLocalMatrix());
    }
}

}  // namespace game
