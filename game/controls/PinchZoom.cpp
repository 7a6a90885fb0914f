/*
 * While exactly two touches are down, scales the frame's change in finger distance into the
 * camera's size or field of view; the starting field of view, read once, is the upper limit.
 */
#include "game/controls/PinchZoom.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace game {

void PinchZoom::OnStart() {
    _camera = gameObject().GetComponent<engine::Camera>();
    if (_camera) _startFov = _camera->fieldOfView;
}

void PinchZoom::OnFrame() {
    engine::Camera* camera = _camera.get();
    if (!camera || engine::Input::touchCount() != 2) return;
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float current = glm::length(a.position - b.position);
    // Positive when the fingers close in, which widens the view: from 300 to 280 pixels at speed
    // 0.5 adds 10.
    const float change = previous - current;
    if (camera->orthographic)
        camera->orthographicSize = std::max(camera->orthographicSize + change * orthoZoomSpeed, 0.1f);
    else
        camera->fieldOfView =
            std::clamp(camera->fieldOfView + change * perspectiveZoomSpeed, 0.1f, _startFov);
}

}  // namespace game
