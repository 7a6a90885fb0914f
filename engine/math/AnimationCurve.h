#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// One key of an `AnimationCurve`. Tangents are slopes (value per unit of time); an infinite
/// tangent on either side of a segment makes that segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A scalar curve through keys sorted by time.
///
/// `Evaluate(t)`: no key gives 0, one key its value. Before the first key and after the last
/// the end value is held. Between keys k0 and k1 the curve is the cubic Hermite spline with
/// k0.outTangent and k1.inTangent, each multiplied by (k1.time - k0.time); if either of those
/// tangents is infinite the segment holds k0.value until k1.time (a step).
///
/// `keys` is public so that loaders can fill it; it must stay sorted by time (AddKey and
/// MoveKey keep it so; after writing it directly, call SortKeys()).
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    /// Sorts the keys by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key if the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat line at `value` from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    /// An S-curve (zero tangents at both ends) from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

    /// Inserts a key in time order and returns its index; -1 (and nothing added) when a key
    /// already sits at exactly that time.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int AddKey(const Keyframe& key);
    /// Replaces key `index` and returns its new index in time order. If another key already
    /// sits at key.time, the moved key keeps its old time. -1 for an index out of range.
    int MoveKey(int index, const Keyframe& key);
    /// Removes key `index`; an index out of range is a misuse (asserted; ignored in release).
    void RemoveKey(int index);
    /// Stable sort by time, for keys written directly into `keys`.
    void SortKeys();
    /// Sets every key's in and out tangents to 0 (flat keys; used by fades and eases).
    void FlattenTangents();

    int length() const { return static_cast<int>(keys.size()); }
    Keyframe& operator[](int index) { return keys[static_cast<std::size_t>(index)]; }
    const Keyframe& operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

}  // namespace engine
