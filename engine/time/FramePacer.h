#pragma once

#include <functional>

namespace engine {

/// Paces a window's frames: after each frame is shown, sleeps out the rest of the frame so
/// that frames come at the target rate instead of as fast as the machine draws.
///
/// - When the swap is asked to wait for the display (a swap interval of 1 or more) and does
///   wait (a frame begun right after a swap lasts, its own swap included, most of the swap's
///   refresh periods), the display paces the frames and nothing is slept. While sleeping, one
///   frame in 30 is left unslept so that the next one can tell whether the swap waits. A
///   target slower than the swap's pace (a driver that waits fewer refreshes than asked) is
///   still slept to.
/// - Otherwise frames are paced to `targetFrameRate`; when the game set none (0 or less), to
///   the display's refresh rate (60 Hz when the display does not say).
/// Sleeps aim at a deadline that advances by one period per frame, so a sleep that overshoots
/// is made up in the next frame; a frame that overran by more than a period starts a new
/// schedule instead of racing to catch up.
///
/// The clock and the sleeper are given, so the pacing is tested with a scripted clock. Headless
/// and scripted runs are not paced: they step fixed frames as fast as they can.
class FramePacer {
public:
    using Clock = std::function<double()>;        ///< seconds, monotonic
    using Sleeper = std::function<void(double)>;  ///< sleeps about this many seconds

    FramePacer(Clock now, Sleeper sleep);

    /// Call once after each frame's picture is shown (after the swap). Returns the seconds it
    /// asked the sleeper for (0 when none).
    double FrameShown(int targetFrameRate, int swapInterval, int refreshRate);

    /// Whether the last frame was left to the display's swap (nothing slept for it).
    bool displayPaced() const { return _displayPaced; }

private:
    Clock _now;
    Sleeper _sleep;
    bool _started = false;
    double _frameStart = 0.0;  // when the last frame's work began (after the last sleep)
    double _deadline = 0.0;    // when the last paced frame was due to end
    double _work = 0.0;        // seconds of the last frame that began right after a swap
    bool _sleptLast = false;
    int _sinceProbe = 0;
    bool _displayPaced = false;
};

}  // namespace engine
