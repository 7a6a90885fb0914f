/*
 * Turns an object by the first finger's total travel since it touched down, added to the angles
 * saved at that moment, so rounding does not build up from frame to frame.
 */
#include "game/controls/TouchLook.h"

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Screen.h"

namespace game {

void TouchLook::OnFrame() {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        firstpoint = engine::Vector3(touch.position, 0.0f);
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    if (touch.phase == engine::TouchPhase::Moved) {
        secondpoint = engine::Vector3(touch.position, 0.0f);
        // On a screen 1000 wide, a drag of 250 to the right adds 45 degrees.
        xAngle =
            xAngTemp + (secondpoint.x - firstpoint.x) * 180.0f / static_cast<float>(engine::Screen::width());
        yAngle =
            yAngTemp + (secondpoint.y - firstpoint.y) * -90.0f / static_cast<float>(engine::Screen::height());
        transform().SetRotation(engine::Euler(yAngle, xAngle, 0.0f));
    }
}

}  // namespace game
