#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

/// The bindings of one controller type for one category and layout ("Default"). A joystick
/// map serves every joystick of the player; a custom map serves the custom controller with its
/// tag. Only enabled maps feed actions; the map enabler's rule sets switch them.
class ControllerMap {
public:
    ControllerType type = ControllerType::Keyboard;
    std::string controllerTag;  ///< custom maps: the tag of their controller
    std::string category;
    std::string layout = "Default";
    bool enabled = false;
    /// Joystick maps: stick and trigger values below this read 0; above it the rest of the
    /// travel is stretched over 0..1, so nothing jumps at the edge.
    float deadZone = 0.2f;
    std::vector<ActionElementMap> bindings;

    bool ContainsAction(std::string_view action) const;
    /// The bindings of an action, in file order.
    std::vector<const ActionElementMap*> BindingsOf(std::string_view action) const;
    /// The binding with this id, or null.
    ActionElementMap* FindBinding(int id);
};

}  // namespace engine
