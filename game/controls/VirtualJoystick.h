#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/OptionEnumHelper.h"

namespace game {

/// The mission's on-screen stick. So far only what the shell calls exists: the mode and
/// visibility the options set, the screen-space refresh after the menu closes and the release
/// (`Restart`) when the missile camera lets go; the stick
/// itself comes with the controls.
class VirtualJoystick : public engine::Behaviour {
public:
    static void Describe(engine::Fields<VirtualJoystick>& f) { f.Base<engine::Behaviour>(); }
    [[nodiscard]] JoystickMode joystickMode() const { return _joystickMode; }
    /// A value outside the enumeration throws `ArgumentOutOfRangeError` on "joystickMode".
    void SetJoystickMode(JoystickMode value);
    /// A value outside the enumeration throws `ArgumentOutOfRangeError` on "joystickVisibility".
    void SetJoystickVisibility(JoystickVisibility visibility);
    [[nodiscard]] JoystickVisibility visibility() const { return _visibility; }
    /// Recomputes the stick's screen-space sizes from its canvas's scale factor.
    void RecalculateScreenSpaceFields() { ++_screenSpaceRecalculations; }
    [[nodiscard]] int screenSpaceRecalculations() const { return _screenSpaceRecalculations; }
    /// Releases the stick: back to its rest position, no finger on it.
    void Restart() { ++_restarts; }
    [[nodiscard]] int restarts() const { return _restarts; }

private:
    JoystickMode _joystickMode = JoystickMode::Static;
    JoystickVisibility _visibility = JoystickVisibility::Full;
    int _screenSpaceRecalculations = 0;
    int _restarts = 0;
};

}  // namespace game
