#pragma once

namespace engine {

/// The system mouse cursor: whether the window shows it (the presenter follows the flag each
/// frame; headless runs only keep it). Shown at start.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
