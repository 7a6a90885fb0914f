#pragma once

namespace engine {

/// Whether the cursor is held: `Confined` keeps it inside the window.
enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

/// The system mouse cursor: whether the window shows it (the presenter follows the flag each
/// frame; headless runs only keep it). Shown at start.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    /// While `Confined` the presenter's window grabs the pointer (each frame's events follow
    /// the mode); headless runs only keep it.
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
};

}  // namespace engine
