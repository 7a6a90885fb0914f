#pragma once

namespace engine {

/// The capture frame rate: while above 0, every frame advances the clocks by exactly 1 /
/// rate seconds whatever the real time, so a recording of N frames covers N / rate seconds of
/// the game. 0 is normal time.
class CaptureFramerate {
public:
    static int Get();
    /// Negative rates are taken as 0.
    static void Set(int framesPerSecond);
};

}  // namespace engine
