/*
 * Moves the camera's field of view toward the default divided by `zoomMultiplier` and adjusts the
 * vignette with it. `OnFrame` detects a new multiplier by comparing it with its private copy, sets
 * target and speed once, then advances until the target is reached. A change announced through
 * `DynamicFov` for this camera becomes the new default and cancels the zoom.
 */
#include "game/camera/CameraZoom.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/camera/DynamicFov.h"
#include "game/fx/Uber.h"

namespace game {

void CameraZoom::OnCreated() {
    _camera = gameObject().GetComponent<engine::Camera>();
    _uber = gameObject().GetComponent<Uber>();
    if (const engine::Camera* cam = _camera.get()) _defaultFOV = cam->fieldOfView;
    _targetFOV = _defaultFOV;
    if (const Uber* uber = _uber.get()) _defaultUberVignettePower = uber->vignettePower;
    // The listener captures `this`, so `OnDestroy` must remove it before the object goes away.
    _fovListener = DynamicFov::OnFovChanged.AddListener(
        [this](engine::Camera* changed, float fov) { OnFovChanged(changed, fov); });
    _subscribed = true;
}

void CameraZoom::OnDestroy() {
    if (_subscribed) DynamicFov::OnFovChanged.RemoveListener(_fovListener);
    _subscribed = false;
}

void CameraZoom::ForceReset() {
    // Sets both copies together, so the next frame sees no change and starts no zoom.
    zoomMultiplier = 1.0f;
    _zoomMultiplier = 1.0f;
    _targetFOV = _defaultFOV;
    _speed = 0.0f;
    if (engine::Camera* cam = _camera.get()) cam->fieldOfView = _defaultFOV;
    if (Uber* uber = _uber.get()) uber->vignettePower = _defaultUberVignettePower;
}

void CameraZoom::OnFovChanged(engine::Camera* changed, float fov) {
    if (!changed || changed != _camera.get()) return;
    _defaultFOV = fov;
    ForceReset();
}

void CameraZoom::SetVignette(float fov) {
    // Narrowing from 60 to 30 gives a ratio of 2 and about 3.25 times the default power.
    if (Uber* uber = _uber.get(); uber && fov > 0.0f)
        uber->vignettePower = _defaultUberVignettePower * std::pow(_defaultFOV / fov, 1.7f);
}

void CameraZoom::OnFrame() {
    engine::Camera* cam = _camera.get();
    if (!cam) return;
    if (!engine::Mathf::Approximately(zoomMultiplier, _zoomMultiplier)) {
        _zoomMultiplier = zoomMultiplier;
        const float target = _defaultFOV / zoomMultiplier;
        // A multiplier of 0 gives no finite target, so the previous one stays.
        if (std::isfinite(target)) _targetFOV = target;
        if (duration > 0.0f) {
            // Fixes the speed from the remaining distance: 60 to 30 over 0.5 seconds moves 60 per
            // second.
            _speed = std::fabs(cam->fieldOfView - _targetFOV) / duration;
        } else {
            // No time to take: the view lands at once.
            cam->fieldOfView = _targetFOV;
            SetVignette(_targetFOV);
            _speed = 0.0f;
        }
    }
    if (_speed <= 0.0001f) return;
    if (engine::Mathf::Approximately(cam->fieldOfView, _targetFOV)) {
        _speed = 0.0f;
        return;
    }
    cam->fieldOfView =
        engine::Mathf::MoveTowards(cam->fieldOfView, _targetFOV, _speed * engine::Time::deltaTime());
    SetVignette(cam->fieldOfView);
}

}  // namespace game
