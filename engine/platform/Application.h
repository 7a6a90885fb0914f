#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/serialize/PersistentEvent.h"

namespace engine {

/// The running program: its frame-rate settings and the request to end it. The values live
/// in the current world's clock, so each world (a test, the runner) has its own.
class Application {
public:
    /// -1 (or any value <= 0) means no limit.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    /// Asks the runner to end the game after the current frame.
    static void Quit();
    static bool isQuitRequested();
    /// Raised when the operating system reports low memory (`World::SendLowMemory`).
    static Event<>& lowMemory();

    /// Opens an address with the desktop's opener (xdg-open), the address passed as one
    /// argument, never through a shell. Only https, http and mailto addresses are opened; any
    /// other (and one with control characters) is refused with a warning. Returns whether it
    /// was handed to the opener.
    static bool OpenURL(std::string_view address);
    /// Whether `OpenURL` would open the address.
    static bool IsOpenableURL(std::string_view address);
    /// Replaces the opener (tests record the addresses instead); none restores xdg-open.
    static void SetURLOpener(std::function<void(const std::string&)> opener);
};

}  // namespace engine
