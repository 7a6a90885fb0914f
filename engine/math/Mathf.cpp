/*
 * Turns plain numbers into wrapped, stepped, eased, rounded or noisy ones. The angle functions
 * reduce to the linear ones: DeltaAngle, built on Repeat, finds the short way round, and the
 * result is added to the current angle, so their output may lie outside 0..360. The damping
 * overloads without a deltaTime read it from Time and forward. Nothing is kept between calls
 * except the spring velocity, which the caller owns, and the noise table, which is built on first
 * use and then constant.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/time/Time.h"

namespace engine::Mathf {

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // A zero length would give NaN, which then spreads through every position it touches.
    if (length == 0.0f) return 0.0f;
    // floor rounds down, so negative input wraps upward: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches rounding at the ends, so the result can equal length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // PingPong(5, 3): 5 stays 5 within 0..6, then 3 - |5 - 3| = 1.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns target as given, not current + delta. From 350 to 10, a maxDelta of 30 gives 10, but
    // 5 falls through to MoveTowards(350, 370, 5) = 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The lower bound keeps omega finite.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    // Aim at the clamped point so that a far target is approached at no more than maxSpeed.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // True when the result has reached or crossed the target from either side. It must compare
    // with originalTarget, since target was moved above.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0.0f;
    }
    return result;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Damping from 350 to 10 aims at 370, so the spring never runs back through 180.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

bool Approximately(float a, float b) {
    // The Epsilon term keeps the bound above zero, so that 0 and 0 pass the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float Round(float f) {
    return std::nearbyint(f);
}  // the default rounding mode rounds halves to even
int RoundToInt(float f) {
    // Here and in the two functions below, the rounded value must fit in an int, or the cast is
    // undefined.
    return static_cast<int>(std::nearbyint(f));
}
int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}

int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting 1 first makes an exact power map to itself: 8 becomes 7, then 8 again.
    uint32_t v = static_cast<uint32_t>(value) - 1;
    // The shifts copy the highest set bit into every lower one: for 20, 19 (10011) becomes 31
    // (11111), and adding 1 gives 32.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    if (next <= 0) return 1 << 30;  // above 2^30 the next power does not fit in an int
    int prev = next >> 1;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8.
    return (value - prev < next - value) ? prev : next;
}

namespace {

// A fixed permutation (shuffled once with a small LCG) so that the noise is the same on every run.
struct Permutation {
    // Holds the 256 values twice, so the largest index PerlinNoise forms, 255 + 255 + 1 = 511,
    // needs no wrapping.
    std::array<uint8_t, 512> p{};
    Permutation() {
        std::array<uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
        uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat quickly, so they are shifted out. Changing
            // any constant here changes all the noise.
            int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const Permutation& Perm() {
    static const Permutation perm;
    return perm;
}

float Fade(float t) {
    // First and second derivatives are zero at 0 and 1, so neighbouring cells join without
    // creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Grad(uint8_t hash, float x, float y) {
    // Eight directions: the axes and the diagonals, scaled so the result stays within about ±1.
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Perm().p;
    float fx = std::floor(x), fy = std::floor(y);
    auto cell = [](float f) {
        // fmod runs before the cast so that far coordinates fit in an int. It keeps the sign,
        // hence the shift below: -1 becomes 255.
        int i = static_cast<int>(std::fmod(f, 256.0f));
        return i < 0 ? i + 256 : i;
    };
    int xi = cell(fx), yi = cell(fy);
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    uint8_t ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    // Each corner's gradient takes the offset from that corner, so whole-number coordinates always
    // give 0 here and 0.5 at the end.
    float x1 = LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u);
    float x2 = LerpUnclamped(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u);
    float n = LerpUnclamped(x1, x2, v);
    return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace engine::Mathf
