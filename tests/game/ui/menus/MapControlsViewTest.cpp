// Which bound elements the controls page shows in which row, read from a small input map.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputConfig.h"
#include "engine/input/InputPlayer.h"
#include "game/ui/menus/MapControlsView.h"

namespace {

using engine::AxisRange;
using engine::ControllerType;
using game::MapControlsView;

// Checks the text the controls page shows for an action, without building the page. The JSON here
// is parsed and given to a bare InputPlayer, and BoundElements is then asked about one controller,
// action and direction at a time. The bindings cover whole axes, half axes, plain buttons, an
// inverted key and an element bound in two maps. The player must be configured before the first
// question, since the answers are read from its maps.
constexpr const char* kConfig = R"({"type": "InputConfiguration", "fields": {
  "categories": ["Gunner Camera", "UI"], "layouts": ["Default"],
  "actions": [{"name": "Fire", "kind": "Button", "category": "Gunner Camera"},
              {"name": "Turn", "kind": "Axis", "category": "Gunner Camera"}],
  "maps": [{"controller": "Keyboard", "category": "Gunner Camera", "enabled": true,
            "bindings": [{"action": "Fire", "element": "Space"},
                         {"action": "Turn", "element": "D"},
                         {"action": "Turn", "element": "Q", "invert": true},
                         {"action": "Turn", "element": "A", "range": "Negative"}]},
           {"controller": "Keyboard", "category": "UI", "enabled": true,
            "bindings": [{"action": "Fire", "element": "Space"}, {"action": "Fire", "element": "Return"}]},
           {"controller": "Mouse", "category": "Gunner Camera", "enabled": true,
            "bindings": [{"action": "Fire", "element": "left"}, {"action": "Turn", "element": "x"}]},
           {"controller": "Joystick", "category": "Gunner Camera", "enabled": true,
            "bindings": [{"action": "Fire", "element": "righttrigger", "range": "Positive"},
                         {"action": "Turn", "element": "rightx"},
                         {"action": "Turn", "element": "leftx", "range": "Negative"},
                         {"action": "Turn", "element": "dpright"}]}]}})";

// The answer gathers matching bindings from each map of the controller, whatever its category:
// Return is bound to Fire only in the UI map and is still listed. Names are joined with a slash in
// the order of the bindings, so Q comes before A.
TEST(MapControlsView, EachBoundElementShowsInTheRowOfItsDirection) {
    std::string error;
    auto config = engine::InputConfig::Parse(kConfig, "test", error);
    ASSERT_TRUE(config) << error;
    engine::InputPlayer player;
    player.Configure(*config);
    // One question and its answer. The axis flag tells whether the action is an axis; for a button
    // the row is asked as Positive.
    struct Case {
        ControllerType type;
        const char* action;
        AxisRange row;
        bool axis;
        const char* shown;
    };
    // Q has no range of its own, and its inversion alone puts it in the negative row, while A gets
    // there by its range. No key covers a whole axis, so the Full row is empty for the keyboard.
    // An action that no map binds gives an empty text and no error.
    const Case cases[] = {
        // A button action has one row; an element bound in two maps is listed once.
        {ControllerType::Keyboard, "Fire", AxisRange::Positive, false, "Space / Return"},
        {ControllerType::Mouse, "Fire", AxisRange::Positive, false, "Left Mouse Button"},
        {ControllerType::Joystick, "Fire", AxisRange::Positive, false, "Right Trigger"},
        // Keys push one way: an inverted key pushes the other.
        {ControllerType::Keyboard, "Turn", AxisRange::Positive, true, "D"},
        {ControllerType::Keyboard, "Turn", AxisRange::Negative, true, "Q / A"},
        {ControllerType::Keyboard, "Turn", AxisRange::Full, true, ""},
        // A whole stick or the mouse's motion is the whole axis; half a stick and a pad button
        // are one direction.
        {ControllerType::Mouse, "Turn", AxisRange::Full, true, "Mouse X"},
        {ControllerType::Joystick, "Turn", AxisRange::Full, true, "Right Stick X"},
        {ControllerType::Joystick, "Turn", AxisRange::Negative, true, "Left Stick X"},
        {ControllerType::Joystick, "Turn", AxisRange::Positive, true, "D-Pad Right"},
        {ControllerType::Joystick, "Nothing", AxisRange::Positive, false, ""},
    };
    for (const Case& c : cases) {
        // Names the failing case by action and expected text, as several cases share the same
        // action.
        SCOPED_TRACE(std::string(c.action) + " " + c.shown);
        EXPECT_EQ(MapControlsView::BoundElements(player, c.type, c.action, c.row, c.axis), c.shown);
    }
}

}  // namespace
