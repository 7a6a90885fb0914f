#pragma once

#include <string_view>

namespace game {

/// Player 0 of the input mapping, as towers, the build menu and the steerable missile read it:
/// named axes with the time they have been held, named buttons and whether a game controller is
/// connected. The one place that maps device input to those names, so the mapping layer can take
/// its place without touching the callers.
///
/// Axes: "Rotate Horizontal" / "Rotate Vertical" (right stick, else the arrow keys), "UIHorizontal"
/// / "UIVertical" (d-pad, else the left stick, else the arrow keys; up is positive). Buttons:
/// "UICancel" (controller B, else Escape).
class PlayerInput {
public:
    /// -1..1; 0 for a name it does not know.
    static float GetAxis(std::string_view axis);
    /// Seconds of unscaled time the axis has been away from 0 without a break: 0 in the first
    /// frame of a press (and while it is 0). Kept per axis by reading it every frame.
    static float GetAxisTimeActive(std::string_view axis);
    /// Pressed in this frame.
    static bool GetButtonDown(std::string_view button);
    /// Player 0 has a connected game controller.
    static bool IsAnyControllerConnected();
};

}  // namespace game
