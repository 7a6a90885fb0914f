#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/EventTrigger.h"

namespace engine {
class Button;
}

namespace game {

/// Pointer plumbing shared by the panner and the heads-up display.
class InputHelper {
public:
    /// Whether the player's pointer is over the interface this frame: any touch by its finger
    /// id while fingers are down, else the mouse. Objects tagged "Screen Indicator Selectable"
    /// (build markers) do not count. Worked out once per frame for every caller.
    static bool IsAnyPointerOverUiObject();
    /// One pointer (-1: the mouse) over an interface object other than a selectable marker.
    static bool IsAnyPointerOverUiObject(int pointerId);
    /// Any of the current touches over the interface.
    static bool IsAnyTouchOverUiObject();
    /// Adds an entry for `eventType` to the button's event trigger (added when missing) that
    /// calls `action`.
    static void AddButtonEventListener(engine::Button& button, engine::EventTriggerType eventType,
                                       std::function<void()> action);

private:
    static inline bool _isAnyPointerOverUiObject = false;
    static inline int64_t _previousFrameCount = -1;
    static inline int64_t _previousModuleId = 0;
};

}  // namespace game
