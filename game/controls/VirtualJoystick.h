#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/OptionEnumHelper.h"

namespace game {

/// The mission's on-screen stick. So far only what the shell calls exists: the mode and
/// visibility the options set, and the screen-space refresh after the menu closes; the stick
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

private:
    JoystickMode _joystickMode = JoystickMode::Static;
    JoystickVisibility _visibility = JoystickVisibility::Full;
    int _screenSpaceRecalculations = 0;
};

}  // namespace game
