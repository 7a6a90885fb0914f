#pragma once

#include <concepts>
#include <limits>

namespace engine::Mathf {

// Scalar helpers with the engine's conventions: angles in degrees, interpolation parameters
// clamped to 0..1 unless the name says "Unclamped".

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float (a denormal), as used by `Approximately`.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

/// min when value < min, else max when value > max, else value. Never undefined, even when
/// min > max (then min wins for values below it).
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
/// The int form only when all three are ints, so Clamp(x, 0, 1) with a float x stays a float clamp.
template <std::same_as<int> Int>
constexpr Int Clamp(Int value, Int min, Int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);

/// t wrapped into 0..length: clamp(t - floor(t / length) * length, 0, length). 0 when length is 0.
float Repeat(float t, float length);
/// t bounced between 0 and length: length - |Repeat(t, 2 length) - length|.
float PingPong(float t, float length);
/// The shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);

/// current moved toward target by at most maxDelta (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// Like MoveTowards, through the shortest way round (DeltaAngle).
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Lerp through the shortest way round; t clamped to 0..1.
float LerpAngle(float a, float b, float t);
/// Hermite ease between from and to; t clamped to 0..1.
float SmoothStep(float from, float to, float t);

/// A critically damped spring toward target. `velocity` carries the state between calls.
/// smoothTime is at least 1e-4; the change per call is limited to maxSpeed * smoothTime; the
/// result never passes the target (on reaching it, velocity becomes 0).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// Reads the current world's `Time::deltaTime()`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = Infinity);
/// SmoothDamp toward current + DeltaAngle(current, target).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
/// Reads the current world's `Time::deltaTime()`.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed = Infinity);

/// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
bool Approximately(float a, float b);
/// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

/// Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
float Round(float f);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

/// The smallest power of two at or above value (0 and negatives give 0).
int NextPowerOfTwo(int value);
/// The power of two nearest to value (0 and negatives give 0).
int ClosestPowerOfTwo(int value);
constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

/// Smooth two-dimensional gradient noise in 0..1, periodic every 256 units on each axis.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
