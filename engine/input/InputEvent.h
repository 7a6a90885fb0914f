#pragma once

#include <string>

#include "engine/math/Types.h"

namespace engine {

/// What happened at an input device. Events are queued on the world's `InputSystem` and
/// applied together at the start of the next frame.
enum class InputEventKind : uint8_t {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    ControllerConnect,
    ControllerDisconnect,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxis,
};

/// One input event, as the presenter (from SDL) or an input script writes it. Names are
/// SDL's: key names as `SDL_GetKeyName` gives them ("A", "Space", "Left Shift", "Escape",
/// see `KeyNames`), controller buttons and axes as SDL's standard game-controller names
/// ("a", "start", "dpup", "leftx", "righttrigger", see `ControllerButtonNames`).
/// Positions are in pixels with the origin at the bottom left of the screen.
///
/// From SDL, the presenter passes: `SDL_GetKeyName(sym)` as the key; mouse buttons 1, 3, 2
/// (left, right, middle) as 0, 1, 2; window positions with y flipped (height - y) and the
/// motion as (xrel, -yrel); wheel (x, y) as it comes; touch positions scaled from SDL's 0..1
/// to pixels; the joystick instance id as the controller id, with `SDL_GameControllerName`,
/// `SDL_GameControllerGetStringForButton/Axis` and axis values divided by 32767.
struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    std::string name;              ///< key, controller button or axis; the controller's name on connect
    int id = 0;                    ///< mouse button (0 left, 1 right, 2 middle), finger id or controller id
    Vector2 position{0.0f, 0.0f};  ///< mouse or touch position; the wheel's scroll (x, y)
    Vector2 delta{0.0f, 0.0f};     ///< mouse motion in pixels (SDL's xrel, -yrel)
    float value = 0.0f;            ///< axis value: sticks -1..1, triggers 0..1

    static InputEvent Key(std::string key, bool down);
    static InputEvent MouseButton(int button, bool down);
    /// A move to `position`; `delta` is the motion, which differs from the change of
    /// position when the cursor is held in place (relative mouse mode).
    static InputEvent MouseMove(Vector2 position, Vector2 delta);
    /// Wheel notches: y up is positive, x right is positive.
    static InputEvent MouseWheel(Vector2 scroll);
    static InputEvent TouchBegin(int fingerId, Vector2 position);
    static InputEvent TouchMove(int fingerId, Vector2 position);
    static InputEvent TouchEnd(int fingerId, Vector2 position);
    static InputEvent TouchCancel(int fingerId);
    static InputEvent ControllerConnect(int controllerId, std::string controllerName);
    static InputEvent ControllerDisconnect(int controllerId);
    static InputEvent ControllerButton(int controllerId, std::string button, bool down);
    static InputEvent ControllerAxis(int controllerId, std::string axis, float value);
};

}  // namespace engine
