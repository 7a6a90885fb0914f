#pragma once

#include <cstdint>

namespace engine {

/// The current world's clocks. Inside a fixed step `deltaTime` reads the fixed step and
/// `time` the fixed time. Game time is above 0 in every frame hook (the first frame advances
/// the clock before any hook runs).
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static float maximumDeltaTime();
    static int64_t frameCount();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    /// Negative scales are clamped to 0 (0 pauses game time and physics).
    static void SetTimeScale(float scale);
    /// 0 or less means no physics steps.
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float step);
};

}  // namespace engine
