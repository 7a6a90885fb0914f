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

    /// Opens an address (web page or mail address) in the desktop's apps, through the
    /// presenter (`SetPlatformURLOpener`). Only https, http and mailto addresses are opened;
    /// any other (and one with spaces or control characters) is refused with a warning. A run
    /// without a presenter (headless) opens nothing and logs that it did not. Returns whether
    /// the address was handed on.
    static bool OpenURL(std::string_view address);
    /// Whether `OpenURL` would open the address.
    static bool IsOpenableURL(std::string_view address);
    /// Replaces the opener (tests record the addresses instead); none restores the platform's.
    static void SetURLOpener(std::function<void(const std::string&)> opener);
    /// The platform's opener, set by the presenter while it is open; none in a headless run.
    static void SetPlatformURLOpener(std::function<void(const std::string&)> opener);
    /// Percent-encodes every byte of `text` but the unreserved characters (A-Z a-z 0-9 - _ . ~),
    /// so the result can stand in any part of a URL: a space becomes %20, UTF-8 text its bytes.
    static std::string EscapeURL(std::string_view text);
};

}  // namespace engine
