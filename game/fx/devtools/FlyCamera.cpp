/*
 * Adds mouse movement to two angles, rebuilds the local rotation from them, then moves the world
 * position along the resulting axes, all scaled by game frame time. The angles start at zero, so
 * the first frame replaces the rotation the object was placed with.
 */
#include "game/fx/devtools/FlyCamera.h"

#include <algorithm>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace game {

void FlyCamera::OnCreate() {
    engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
}

void FlyCamera::OnFrame() {
    using engine::Input;
    const float dt = engine::Time::deltaTime();
    rotationX += Input::GetAxis("Mouse X") * cameraSensitivity * dt;
    rotationY = std::clamp(rotationY + Input::GetAxis("Mouse Y") * cameraSensitivity * dt, -90.0f, 90.0f);
    engine::Transform& t = transform();
    // Pitch is applied first and the turn about the vertical second, which keeps the two from
    // adding up to a roll.
    t.SetLocalRotation(engine::AngleAxis(rotationX, {0.0f, 1.0f, 0.0f}) *
                       engine::AngleAxis(rotationY, {-1.0f, 0.0f, 0.0f}));
    float speed = normalMoveSpeed;
    // Shift wins when both are held: 120 becomes 360 with Shift and 30 with Control. Q and E keep
    // the plain `climbSpeed`.
    if (Input::GetKey("Left Shift") || Input::GetKey("Right Shift"))
        speed *= fastMoveFactor;
    else if (Input::GetKey("Left Ctrl") || Input::GetKey("Right Ctrl"))
        speed *= slowMoveFactor;
    engine::Vector3 p = t.position();
    p += t.forward() * (speed * Input::GetAxis("Vertical") * dt);
    p += t.right() * (speed * Input::GetAxis("Horizontal") * dt);
    if (Input::GetKey("Q")) p -= t.up() * (climbSpeed * dt);
    if (Input::GetKey("E")) p += t.up() * (climbSpeed * dt);
    t.SetPosition(p);
    if (Input::GetKeyDown("End"))
        engine::Cursor::SetLockState(engine::Cursor::lockState() == engine::CursorLockMode::None
                                         ? engine::CursorLockMode::Confined
                                         : engine::CursorLockMode::None);
}

}  // namespace game
