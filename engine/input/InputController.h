#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

/// One device of a player: the keyboard, the mouse, a game controller (a joystick, by SDL's
/// instance id and name) or a custom controller that code feeds. Only enabled, connected
/// controllers feed actions.
struct Controller {
    ControllerType type = ControllerType::Keyboard;
    int id = 0;
    std::string name;
    std::string tag;  ///< custom controllers: the tag they are found by
    bool enabled = true;
    bool isConnected = true;
};

/// A controller whose axes code writes, found by its tag. The values stay until written again.
class CustomController : public Controller {
public:
    CustomController() { type = ControllerType::Custom; }

    /// Sets a named axis (clamped to -1..1). An unknown name logs an error once and is ignored.
    void SetAxisValue(std::string_view axis, float value);
    /// A named axis, 0 for an unknown one.
    float GetAxis(std::string_view axis) const;
    /// The index of an axis, or -1.
    int AxisIndex(std::string_view axis) const;
    float GetAxis(int index) const {
        return index >= 0 && index < int(_values.size()) ? _values[index] : 0.0f;
    }
    const std::vector<std::string>& axisNames() const { return _axisNames; }

    void SetAxisNames(std::vector<std::string> names);

private:
    std::vector<std::string> _axisNames;
    std::vector<float> _values;
    bool _warned = false;
};

}  // namespace engine
