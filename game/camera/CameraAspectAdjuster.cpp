/*
 * Sets the camera's viewport at start from the screen's size at that moment.
 */
#include "game/camera/CameraAspectAdjuster.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

engine::Rect CameraAspectAdjuster::ViewportFor(float aspect) {
    const float a = aspect / 1.7777778f;
    // The negated test also sends NaN to the full screen.
    if (!(a > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
    // A 4:3 screen gives a = 0.75: height 0.75, with bars of 0.125.
    if (a < 1.0f) return {0.0f, (1.0f - a) * 0.5f, 1.0f, a};
    return {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAspectAdjuster::OnStart() {
    engine::Camera* cam = gameObject().GetComponent<engine::Camera>();
    const int height = engine::Screen::height();
    if (!cam || height <= 0) return;
    cam->rect = ViewportFor(static_cast<float>(engine::Screen::width()) / static_cast<float>(height));
}

}  // namespace game
