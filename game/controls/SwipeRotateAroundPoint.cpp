/*
 * Turns swipe deltas into yaw and pitch and places the object on a sphere around the target. Each
 * frame first refreshes or decays the deltas, then adds them to the angles, then applies the
 * wheel, and last derives rotation and position from the result. The deltas outlive the drag,
 * which is what lets the orbit glide to a stop.
 */
#include "game/controls/SwipeRotateAroundPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "game/controls/InputHelper.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

void SwipeRotateAroundPoint::OnCreate() {
    // Starts from the object's present rotation: yaw is the turn about the y axis, pitch the one
    // about x.
    const engine::Vector3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    if (_target) SetTarget(_target.get());
}

void SwipeRotateAroundPoint::SetTarget(engine::Transform* value) {
    _target = value;
    // Clearing the target leaves the last radius in place.
    if (!value) return;
    if (auto* sphere = value->gameObject().GetComponent<engine::SphereCollider>()) _radius = sphere->radius();
}

void SwipeRotateAroundPoint::RestartAndDisable() {
    SetEnabled(false);
    _target = nullptr;
    _isDragging = false;
    mouseX = mouseY = 0.0f;
    x = y = 0.0f;
}

void SwipeRotateAroundPoint::EaseOut() {
    // The share of the delta removed this frame: 0.02 s at smoothness 1 takes off 2 percent. The
    // clamp to 1 stops a long frame from overshooting zero and reversing the swipe.
    const float k = engine::Time::deltaTime() * smoothness;
    mouseX += (0.0f - mouseX) * std::clamp(k, 0.0f, 1.0f);
    mouseY += (0.0f - mouseY) * std::clamp(k, 0.0f, 1.0f);
}

// A touch takes precedence over the mouse. A finger that is down but not moving leaves the
// previous deltas unchanged.
void SwipeRotateAroundPoint::ReadInput() {
    if (engine::Input::touchSupported() && engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            mouseX = touch.deltaPosition.x;
            mouseY = touch.deltaPosition.y;
        }
    } else if (_isDragging && engine::Input::GetMouseButton(0)) {
        mouseX = engine::Input::GetAxis("Mouse X");
        mouseY = engine::Input::GetAxis("Mouse Y");
    } else {
        EaseOut();
    }
}

void SwipeRotateAroundPoint::OnFrame() {
    engine::Transform* t = _target.get();
    if (TimeController::isPaused() || !t) return;
    // 1-3. Swipe or ease out.
    if (engine::Input::GetMouseButtonDown(0) && !InputHelper::IsAnyPointerOverUiObject()) {
        // A press over the interface does not get here, so holding it only eases out.
        _isDragging = true;
        ReadInput();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        _isDragging = false;
        EaseOut();
    } else if (!_isDragging) {
        EaseOut();
    } else {
        ReadInput();
    }
    // 4-6. The orbit.
    x += mouseX * xSpeed * distance * 0.02f;
    // With a delta of 1, speed 120 and distance 5 the pitch falls by 12 degrees, before the limits
    // apply.
    y -= mouseY * ySpeed * distance * 0.02f;
    y = TransformHelper::ClampAngleSimple(y, yMinLimit, yMaxLimit);
    // A wheel step of 0.1 brings the object 0.5 closer. The angles above still used the old
    // distance.
    distance =
        std::clamp(distance + engine::Input::GetAxis("Mouse ScrollWheel") * -5.0f, distanceMin, distanceMax);
    const engine::Quaternion rotation = engine::Euler(y, x, 0.0f);
    // NaN means no sphere was met yet, and it would spread into the position.
    const float radius = std::isnan(_radius) ? 0.0f : _radius;
    transform().SetRotation(rotation);
    // Distance is measured from the sphere's surface: 5 with a radius of 2 puts the object 7 from
    // the centre, back along its own z axis.
    transform().SetPosition(t->position() + rotation * engine::Vector3(0.0f, 0.0f, -(distance + radius)));
}

}  // namespace game
