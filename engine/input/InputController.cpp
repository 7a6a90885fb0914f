/*
 * Keeps a custom controller's axis values in a list parallel to its axis names, so that a name is
 * looked up once for its index.
 */
#include "engine/input/InputController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void CustomController::SetAxisNames(std::vector<std::string> names) {
    _axisNames = std::move(names);
    // Sized from the member because names has been moved from; all axes restart at 0.
    _values.assign(_axisNames.size(), 0.0f);
}

int CustomController::AxisIndex(std::string_view axis) const {
    for (size_t i = 0; i < _axisNames.size(); ++i)
        if (_axisNames[i] == axis) return static_cast<int>(i);
    return -1;
}

void CustomController::SetAxisValue(std::string_view axis, float value) {
    const int i = AxisIndex(axis);
    if (i < 0) {
        if (!_warned) Log::Error("Custom controller '" + tag + "' has no axis '" + std::string(axis) + "'");
        // One flag serves the whole controller, so later unknown names are dropped silently.
        _warned = true;
        return;
    }
    _values[static_cast<size_t>(i)] = std::clamp(value, -1.0f, 1.0f);
}

float CustomController::GetAxis(std::string_view axis) const {
    return GetAxis(AxisIndex(axis));
}

}  // namespace engine
