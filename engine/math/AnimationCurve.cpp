/*
 * Evaluates a keyframed curve and edits its keys. Evaluate finds its segment by binary search, so
 * it relies on the time order that the constructor sets up through SortKeys and that AddKey and
 * MoveKey keep by inserting at a searched position. Linear and EaseInOut differ in the tangents
 * they give their two keys, and Constant is an ease between equal values.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    SortKeys();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // From (0, 0) to (2, 6) the slope is 3; with that slope as the tangent at both ends the cubic
    // reduces to the straight line. Equal times were handled above because they would divide by
    // zero.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (!(t > first.time)) return first.value;  // also NaN
    if (t >= last.time) return last.value;

    // First key after t; the guards only matter for keys that were left unsorted.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys.begin()) return first.value;
    if (next == keys.end()) return last.value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    // Steps must leave before the polynomial, where an infinite tangent would turn the result into
    // infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time but s runs 0..1 over the segment, hence the factor dt. For the
    // line (0, 0) to (2, 6), m0 and m1 are 6, and t = 1 gives 0.75 + 3 - 0.75 = 3.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    // The search returns the first key not earlier than the new one, so a key at the same time can
    // only be here.
    if (at != keys.end() && at->time == key.time) return -1;
    // The index before the insert: the insert may reallocate, and the operands of a
    // subtraction are evaluated in no fixed order.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe moved = key;
    for (int i = 0; i < length(); ++i) {
        if (i != index && keys[static_cast<size_t>(i)].time == key.time) {
            moved.time = keys[static_cast<size_t>(index)].time;
            break;
        }
    }
    // Erasing first makes the slot found below the final index: with keys at 0, 1 and 2, moving
    // key 0 to 1.5 searches {1, 2} and returns 1.
    keys.erase(keys.begin() + index);
    auto at = std::upper_bound(keys.begin(), keys.end(), moved, EarlierThan);
    const auto slot = at - keys.begin();
    keys.insert(at, moved);
    return static_cast<int>(slot);
}

void AnimationCurve::RemoveKey(int index) {
    assert(index >= 0 && index < length() && "AnimationCurve::RemoveKey: index out of range");
    if (index < 0 || index >= length()) return;
    keys.erase(keys.begin() + index);
}

void AnimationCurve::SortKeys() {
    // Stability matters for keys sharing a time: they keep their written order, and inside the
    // curve the last of them starts the next segment.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
}

void AnimationCurve::FlattenTangents() {
    for (Keyframe& k : keys) k.inTangent = k.outTangent = 0.0f;
}

}  // namespace engine
