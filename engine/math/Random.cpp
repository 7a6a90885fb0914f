#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

Random::State Seeded(uint32_t seed) {
    // Spread one seed value over the four words (Knuth's multiplicative step) so that nearby seeds
    // start far apart.
    Random::State s;
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Current() {
    static Random::State state = Seeded(std::random_device{}());
    return state;
}

}  // namespace

void Random::InitState(int seed) {
    Current() = Seeded(static_cast<uint32_t>(seed));
}

Random::State Random::state() {
    return Current();
}

void Random::SetState(const State& state) {
    if (state == State{})
        InitState(0);
    else
        Current() = state;
}

uint32_t Random::NextUInt() {
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = value();
    float r = minInclusive * (1.0f - v) + maxInclusive * v;
    return std::clamp(r, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

int Random::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    // Named in turn: the operands of one expression are evaluated in no fixed order, and the
    // draws must come in the same order with every compiler.
    const Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: uniform over the unit 3-sphere of quaternions.
    float u1 = value(), a = value() * 2.0f * Mathf::PI, b = value() * 2.0f * Mathf::PI;
    float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    Quaternion q(s2 * std::cos(b), s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b));
    return glm::normalize(q);
}

}  // namespace engine
