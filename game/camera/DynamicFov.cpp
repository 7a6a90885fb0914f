/*
 * Converts a fixed horizontal angle into the vertical one the camera stores, for the aspect ratio
 * in use. Creation, enabling and a resolution change all lead to the same fitting method, which
 * writes the camera first and then raises the event. Listening lasts from enable to disable.
 */
#include "game/camera/DynamicFov.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/shell/Options.h"

namespace game {

namespace {
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
constexpr float ReferenceAspect = 1.7777778f;
}  // namespace

float DynamicFov::FixedHorizontalFov() {
    static const float value = VerticalToHorizontalFov(60.0f, ReferenceAspect);
    return value;
}

float DynamicFov::VerticalToHorizontalFov(float verticalFov, float aspectRatio) {
    return 2.0f * std::atan(std::tan(verticalFov * Deg2Rad * 0.5f) * aspectRatio) * Rad2Deg;
}

float DynamicFov::HorizontalToVerticalFov(float horizontalFov, float aspectRatio) {
    return 2.0f * std::atan(std::tan(horizontalFov * Deg2Rad * 0.5f) / aspectRatio) * Rad2Deg;
}

void DynamicFov::RaiseOnFovChanged(engine::Camera* camera, float fov) {
    if (OnFovChanged.listenerCount() > 0) OnFovChanged.Invoke(camera, fov);
}

void DynamicFov::FixHorizontalFov() {
    const auto& resolutions = Options::availableResolutions();
    const auto tier = static_cast<size_t>(Options::resolutionTier());
    // A negative tier turns into a huge unsigned value, so this one test covers both ends.
    if (tier >= resolutions.size()) return;
    FixHorizontalFov(resolutions[tier].aspectRatio());
}

void DynamicFov::FixHorizontalFov(float aspect) {
    engine::Camera* cam = _camera.get();
    // A shape without width or height has no view to fit.
    if (!cam || !(aspect > 0.0f) || !std::isfinite(aspect)) return;
    const float vertical = HorizontalToVerticalFov(FixedHorizontalFov(), aspect);
    // Without this, refitting an unchanged view would announce a change and reset the zooms that
    // listen.
    if (engine::Mathf::Approximately(vertical, cam->fieldOfView)) return;
    cam->fieldOfView = vertical;
    RaiseOnFovChanged(cam, vertical);
}

void DynamicFov::OnResolutionChanged(const Resolution& resolution) {
    FixHorizontalFov(resolution.aspectRatio());
}

void DynamicFov::OnCreate() {
    _camera = gameObject().GetComponent<engine::Camera>();
    FixHorizontalFov();
}

void DynamicFov::OnEnable() {
    if (!_subscribed)
        _resolutionListener =
            Options::OnResolutionChanged.AddListener([this](const Resolution& r) { OnResolutionChanged(r); });
    _subscribed = true;
    // The resolution may have changed while nothing was listening.
    FixHorizontalFov();
}

void DynamicFov::OnDisable() {
    if (_subscribed) Options::OnResolutionChanged.RemoveListener(_resolutionListener);
    _subscribed = false;
}

}  // namespace game
