/*
 * Merges touch, the hardware mouse and configured player actions into one mouse, tried in that
 * order for position and motion. Update rewrites the motion and button state on each call, while
 * the position lasts until a source moves it and notifies listeners only when it differs.
 */
#include "engine/ui/VirtualMouse.h"

#include <algorithm>

#include "engine/input/InputPlayer.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
constexpr float kAxisPerPixel = 0.1f;
}

void VirtualMouse::SetScreenPosition(Vector2 position) {
    if (position == screenPosition) return;
    screenPosition = position;
    screenPositionChanged.Invoke(screenPosition);
}

void VirtualMouse::Update(const InputState& input, InputPlayer& player, Vector2 screenSize, float realDelta) {
    // Read before primaryButton is overwritten; the press and release edges below depend on it.
    const bool wasHeld = primaryButton;
    const bool actionHeld = !buttonAction.empty() && player.GetButton(buttonAction);
    const Vector2 hardware(input.mousePosition().x, input.mousePosition().y);
    if (input.touchSupported() && input.touchCount() > 0) {
        const Touch touch = input.GetTouch(0);
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        motion = touch.deltaPosition * kAxisPerPixel;
        SetScreenPosition(touch.position);
        primaryButtonDown = touch.phase == TouchPhase::Began;
        primaryButtonUp = ended;
        primaryButton = !ended;
        return;
    }
    // Compared with the last hardware position, not screenPosition, which actions may have moved
    // elsewhere; a resting mouse therefore does not pull the pointer back.
    if (!_started || hardware != _lastHardware || input.mouseDelta() != Vector2(0.0f)) {
        _started = true;
        _lastHardware = hardware;
        motion = input.mouseDelta() * kAxisPerPixel;
        SetScreenPosition(hardware);
    } else {
        const float h = horizontalAction.empty() ? 0.0f : player.GetAxis(horizontalAction);
        const float v = verticalAction.empty() ? 0.0f : player.GetAxis(verticalAction);
        motion = Vector2(h, v);
        if (h != 0.0f || v != 0.0f) {
            // A full axis at speed 500 over a 0.02 second frame moves 10 pixels.
            const Vector2 moved = screenPosition + motion * speed * realDelta;
            SetScreenPosition(
                Vector2(std::clamp(moved.x, 0.0f, screenSize.x), std::clamp(moved.y, 0.0f, screenSize.y)));
        }
    }
    primaryButton = input.GetMouseButton(0) || actionHeld;
    primaryButtonDown = (primaryButton && !wasHeld) || input.GetMouseButtonDown(0);
    primaryButtonUp = (!primaryButton && wasHeld) || input.GetMouseButtonUp(0);
}

}  // namespace engine
