#pragma once

#include <string>

#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

class InputState;
class InputPlayer;

/// The player's pointer as one mouse, whatever drives it: the first touch while a touch screen
/// has a finger down, else the hardware mouse while it moves, else actions of player 0 (a game
/// controller's stick) at `speed` pixels a second of real time, kept on the screen. Its primary
/// button is the first finger, the left mouse button or the button action. The interface input
/// module updates it at the start of each frame and uses it as the mouse pointer (id -1).
class VirtualMouse {
public:
    static void Describe(Fields<VirtualMouse>& f) {
        f.Field("horizontalAction", &VirtualMouse::horizontalAction);
        f.Field("verticalAction", &VirtualMouse::verticalAction);
        f.Field("buttonAction", &VirtualMouse::buttonAction);
        f.Field("speed", &VirtualMouse::speed).Min(0.0);
        f.Field("screenPositionChanged", &VirtualMouse::screenPositionChanged);
    }
    std::string horizontalAction;  ///< axis action moving it right; empty: none
    std::string verticalAction;    ///< axis action moving it up; empty: none
    std::string buttonAction;      ///< button action pressing it; empty: none
    float speed = 1000.0f;         ///< pixels a second at full deflection
    /// Raised with the new position whenever it moves (scene-bound).
    PersistentEvent<Vector2> screenPositionChanged;

    // This frame's state (written by `Update` only). A click within one frame reads down and
    // up, not held, as the raw mouse does.
    bool primaryButtonDown = false;      ///< pressed this frame
    bool primaryButtonUp = false;        ///< released this frame
    bool primaryButton = false;          ///< held
    Vector2 screenPosition{0.0f, 0.0f};  ///< pixels from the bottom left
    /// x and y motion this frame: 0.1 per pixel of mouse or finger motion (as the "Mouse X"
    /// and "Mouse Y" axes read), or the actions' values.
    Vector2 motion{0.0f, 0.0f};

    /// One frame's update (the module calls it first thing in the frame).
    void Update(const InputState& input, InputPlayer& player, Vector2 screenSize, float realDelta);
    /// Places it (and raises the change when it moves).
    void SetScreenPosition(Vector2 position);

private:
    Vector2 _lastHardware{0.0f, 0.0f};
    bool _started = false;
};

}  // namespace engine
