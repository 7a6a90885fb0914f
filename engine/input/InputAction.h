#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The kinds of device a player's input comes from.
enum class ControllerType : uint8_t { Keyboard, Mouse, Joystick, Custom };

/// "Keyboard", "Mouse", "Joystick", "Custom" (the names the configuration file uses).
std::string_view ControllerTypeName(ControllerType type);

/// A button is held or not; an axis has a value, -1..1 except for the mouse's motion.
enum class ActionKind : uint8_t { Button, Axis };

/// The part of an element a binding reads: all of it, or one half. A button element bound
/// with `Negative` pushes its axis action toward -1.
enum class AxisRange : uint8_t { Full, Positive, Negative };

/// A named action of the game, as the input configuration lists it.
struct InputAction {
    int id = 0;  ///< index in the player's action list
    std::string name;
    ActionKind kind = ActionKind::Button;
    std::string category;
    /// What a person reads for the action (the controls page); empty: the name. An axis may
    /// name its two directions too; empty ones are left to the reader.
    std::string descriptiveName;
    std::string positiveDescriptiveName;
    std::string negativeDescriptiveName;

    const std::string& shownName() const { return descriptiveName.empty() ? name : descriptiveName; }
};

/// One binding of a controller map: an action fed by one element of the controller.
/// Elements are named as the raw input names them: SDL's key names on the keyboard ("Space",
/// "Left Shift"), SDL's standard controller names on a joystick ("a", "leftx",
/// "righttrigger"), "left", "right", "middle", "x", "y" and "wheel" on the mouse, and the
/// custom controller's own axis names.
struct ActionElementMap {
    /// Unique among the player's bindings: set when the player takes its maps, kept in the
    /// stored maps, so a rebinding replaces the binding it was asked to.
    int id = -1;
    std::string action;
    std::string element;
    AxisRange range = AxisRange::Full;
    bool invert = false;  ///< negates what the element gives
};

}  // namespace engine
