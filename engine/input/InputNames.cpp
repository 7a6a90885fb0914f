/*
 * Defines the fixed vocabulary of keys, pad buttons and pad axes that bindings are checked
 * against. The tables live for the whole program, so the spans and views handed out stay valid.
 * Key names are matched without regard to case, while button and axis names must match exactly and
 * yield their position in the table.
 */
#include "engine/input/InputNames.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using namespace std::string_view_literals;

// The sv suffix makes the array deduce string_view elements and its own length, so a new name
// needs no count changed. Lookups here give only yes or no, so the order carries no meaning for
// IsKeyName.
constexpr std::array kKeys = {
    "A"sv,          "B"sv,          "C"sv,         "D"sv,        "E"sv,          "F"sv,
    "G"sv,          "H"sv,          "I"sv,         "J"sv,        "K"sv,          "L"sv,
    "M"sv,          "N"sv,          "O"sv,         "P"sv,        "Q"sv,          "R"sv,
    "S"sv,          "T"sv,          "U"sv,         "V"sv,        "W"sv,          "X"sv,
    "Y"sv,          "Z"sv,          "0"sv,         "1"sv,        "2"sv,          "3"sv,
    "4"sv,          "5"sv,          "6"sv,         "7"sv,        "8"sv,          "9"sv,
    "Return"sv,     "Escape"sv,     "Backspace"sv, "Tab"sv,      "Space"sv,      "-"sv,
    "="sv,          "["sv,          "]"sv,         "\\"sv,       ";"sv,          "'"sv,
    "`"sv,          ","sv,          "."sv,         "/"sv,        "CapsLock"sv,   "F1"sv,
    "F2"sv,         "F3"sv,         "F4"sv,        "F5"sv,       "F6"sv,         "F7"sv,
    "F8"sv,         "F9"sv,         "F10"sv,       "F11"sv,      "F12"sv,        "PrintScreen"sv,
    "ScrollLock"sv, "Pause"sv,      "Insert"sv,    "Home"sv,     "PageUp"sv,     "Delete"sv,
    "End"sv,        "PageDown"sv,   "Right"sv,     "Left"sv,     "Down"sv,       "Up"sv,
    "Numlock"sv,    "Keypad /"sv,   "Keypad *"sv,  "Keypad -"sv, "Keypad +"sv,   "Keypad Enter"sv,
    "Keypad 1"sv,   "Keypad 2"sv,   "Keypad 3"sv,  "Keypad 4"sv, "Keypad 5"sv,   "Keypad 6"sv,
    "Keypad 7"sv,   "Keypad 8"sv,   "Keypad 9"sv,  "Keypad 0"sv, "Keypad ."sv,   "Application"sv,
    "Left Ctrl"sv,  "Left Shift"sv, "Left Alt"sv,  "Left GUI"sv, "Right Ctrl"sv, "Right Shift"sv,
    "Right Alt"sv,  "Right GUI"sv,
};

// The position is the index ControllerButtonIndex returns: "a" is 0 and "dpup" is 11. Inserting a
// name in the middle would shift the ones after it. No name may also appear in kAxes, since
// binding resolution tries buttons first and would never reach the axis.
constexpr std::array kButtons = {
    "a"sv,
    "b"sv,
    "x"sv,
    "y"sv,
    "back"sv,
    "guide"sv,
    "start"sv,
    "leftstick"sv,
    "rightstick"sv,
    "leftshoulder"sv,
    "rightshoulder"sv,
    "dpup"sv,
    "dpdown"sv,
    "dpleft"sv,
    "dpright"sv,
    "misc1"sv,
    "paddle1"sv,
    "paddle2"sv,
    "paddle3"sv,
    "paddle4"sv,
    "touchpad"sv,
};

// Order counts here too: "leftx" is 0 and "righttrigger" is 5.
constexpr std::array kAxes = {"leftx"sv,  "lefty"sv,       "rightx"sv,
                              "righty"sv, "lefttrigger"sv, "righttrigger"sv};

// Linear search with exact comparison; N is deduced, so one function serves tables of different
// lengths.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Changes only A to Z, independent of locale; digits, punctuation and bytes outside ASCII come
// back unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::span<const std::string_view> KeyNames() {
    return kKeys;
}

// Scans the whole table in the worst case, so "capslock" is accepted as "CapsLock". An empty name
// matches nothing, because no entry is empty.
bool IsKeyName(std::string_view name) {
    return std::any_of(kKeys.begin(), kKeys.end(), [&](std::string_view k) { return SameKeyName(k, name); });
}

std::span<const std::string_view> ControllerButtonNames() {
    return kButtons;
}
std::span<const std::string_view> ControllerAxisNames() {
    return kAxes;
}
int ControllerButtonIndex(std::string_view name) {
    return IndexOf(kButtons, name);
}
int ControllerAxisIndex(std::string_view name) {
    return IndexOf(kAxes, name);
}

// The length check comes first, so the loop can index both views with one counter. Two empty names
// compare equal.
bool SameKeyName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace engine
