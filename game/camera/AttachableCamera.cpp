/*
 * Moves one camera between owners by reparenting its transform, and remembers the field of view to
 * give back at each change. Creation subscribes to a static event and destruction unsubscribes; in
 * between, announcements for this camera overwrite the remembered value, which `Attach` writes
 * back through `Restart`.
 */
#include "game/camera/AttachableCamera.h"

#include "game/camera/DynamicFov.h"

namespace game {

engine::Camera* AttachableCamera::camera() const {
    if (!_camera) _camera = gameObject().GetComponent<engine::Camera>();
    return _camera.get();
}

float AttachableCamera::initialFieldOfView() {
    // Negative means not read yet. Without a camera it stays negative, so the next call tries
    // again and `Restart` changes nothing.
    if (_initialFieldOfView < 0.0f)
        if (const engine::Camera* cam = camera()) _initialFieldOfView = cam->fieldOfView;
    return _initialFieldOfView;
}

ICameraOwner* AttachableCamera::cameraOwner() const {
    // An owner that is a component counts only while it lives.
    if (_ownerIsComponent && !_cameraOwnerComponent) return nullptr;
    return _cameraOwner;
}

void AttachableCamera::Attach(ICameraOwner* owner) {
    Restart();
    _cameraOwner = owner;
    // The component reference is what lets `cameraOwner` notice that the owner has been destroyed;
    // the raw interface pointer cannot tell.
    _cameraOwnerComponent = dynamic_cast<engine::Component*>(owner);
    _ownerIsComponent = _cameraOwnerComponent != nullptr;
    transform().SetParent(owner ? &owner->ownerTransform() : nullptr, true);
    transform().SetLocalPosition(engine::Vector3(0.0f));
    transform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void AttachableCamera::Restart() {
    const float fov = initialFieldOfView();
    if (engine::Camera* cam = camera(); cam && fov > 0.0f) cam->fieldOfView = fov;
}

void AttachableCamera::Detach() {
    Deactivate();
    Attach(nullptr);
}

void AttachableCamera::OnFovChanged(engine::Camera* changed, float fov) {
    if (changed && changed == camera()) _initialFieldOfView = fov;
}

void AttachableCamera::OnCreated() {
    _fovListener = DynamicFov::OnFovChanged.AddListener(
        [this](engine::Camera* changed, float fov) { OnFovChanged(changed, fov); });
    _subscribed = true;
}

void AttachableCamera::OnDestroy() {
    // The listener captures `this`, so it must not outlive the object.
    if (_subscribed) DynamicFov::OnFovChanged.RemoveListener(_fovListener);
    _subscribed = false;
}

}  // namespace game
