#pragma once

#include <cstdint>

namespace engine {

/// The world's clocks and time settings; `Time` reads and writes the current world's.
/// Clocks are doubles inside so that long runs keep their precision.
struct Clock {
    double time = 0.0;            ///< scaled game time at the start of this frame
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    int vSyncCount = 0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    bool quitRequested = false;
};

}  // namespace engine
