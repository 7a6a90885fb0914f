#include "game/controls/VirtualJoystick.h"

#include "game/shell/foundation/Errors.h"

namespace game {

void VirtualJoystick::SetJoystickMode(JoystickMode value) {
    if (static_cast<int>(value) < 0 || static_cast<int>(value) > 2)
        throw ArgumentOutOfRangeError("joystickMode", static_cast<long long>(value));
    _joystickMode = value;
}

void VirtualJoystick::SetJoystickVisibility(JoystickVisibility visibility) {
    if (static_cast<int>(visibility) < 0 || static_cast<int>(visibility) > 2)
        throw ArgumentOutOfRangeError("joystickVisibility", static_cast<long long>(visibility));
    _visibility = visibility;
}

}  // namespace game
