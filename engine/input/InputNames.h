#pragma once

#include <span>
#include <string_view>

namespace engine {

/// The key names input understands: SDL's key names (what `SDL_GetKeyName` returns), so the
/// presenter passes them through unchanged. Letters and digits are the character ("A", "7"),
/// punctuation likewise ("-", "/"); then "Return", "Escape", "Backspace", "Tab", "Space",
/// "CapsLock", "F1".."F12", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp",
/// "Delete", "End", "PageDown", "Right", "Left", "Down", "Up", "Numlock", "Keypad 0".."Keypad 9",
/// "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter", "Keypad .", "Application",
/// "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift",
/// "Right Alt", "Right GUI". Names compare without regard to case, as SDL's do.
std::span<const std::string_view> KeyNames();
bool IsKeyName(std::string_view name);

/// SDL's standard game-controller button names, in SDL's order: "a", "b", "x", "y", "back",
/// "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup",
/// "dpdown", "dpleft", "dpright", "misc1", "paddle1".."paddle4", "touchpad".
std::span<const std::string_view> ControllerButtonNames();
/// SDL's standard game-controller axis names: "leftx", "lefty", "rightx", "righty",
/// "lefttrigger", "righttrigger".
std::span<const std::string_view> ControllerAxisNames();
/// Index in the lists above, or -1 for an unknown name (exact, lower case as SDL writes them).
int ControllerButtonIndex(std::string_view name);
int ControllerAxisIndex(std::string_view name);

/// ASCII case-insensitive equality (key names).
bool SameKeyName(std::string_view a, std::string_view b);

}  // namespace engine
