#pragma once

#include <concepts>
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

/// The engine's one random generator (xorshift128), shared by all callers. It starts from an
/// unpredictable seed; `InitState(seed)` makes every following draw repeatable, and
/// `state()` / `SetState()` save and restore a point in the sequence. Not thread-safe: draw
/// from the main thread.
class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    /// An all-zero state (which would only ever produce zeros) is replaced by InitState(0).
    static void SetState(const State& state);

    /// 0..1, both ends included.
    static float value();
    /// minInclusive..maxInclusive, both ends included (either order).
    static float Range(float minInclusive, float maxInclusive);
    /// minInclusive up to, but not including, maxExclusive; minInclusive when maxExclusive <= minInclusive.
    /// Integer arguments only (so that Range(0.85, 1.15) picks the float form).
    template <std::integral A, std::integral B>
    static int Range(A minInclusive, B maxExclusive) {
        return RangeInt(static_cast<int>(minInclusive), static_cast<int>(maxExclusive));
    }

    /// Uniform in the ball of radius 1.
    static Vector3 insideUnitSphere();
    /// Uniform in the disc of radius 1.
    static Vector2 insideUnitCircle();
    /// Uniform on the sphere of radius 1.
    static Vector3 onUnitSphere();
    /// A uniformly distributed rotation.
    static Quaternion rotationUniform();
    /// Same as rotationUniform.
    static Quaternion rotation() { return rotationUniform(); }

    /// The next 32 raw bits.
    static uint32_t NextUInt();

private:
    static int RangeInt(int minInclusive, int maxExclusive);
};

}  // namespace engine
