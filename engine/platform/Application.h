#pragma once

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
};

}  // namespace engine
