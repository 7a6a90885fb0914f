/*
 * Evaluates a colour gradient by sampling the colour keys and the alpha keys separately through
 * one shared template. Around picks the keys on either side of the time, and Sample then holds,
 * steps or blends between them. SetKeys sorts both lists, but the lookup doesn't depend on that
 * order.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct Neighbours {
    int before = -1;  // the latest key at or before t
    int after = -1;   // the earliest key at or after t
};

// A linear scan: gradients have a handful of keys and may arrive unsorted.
template <class Key>
Neighbours Around(const std::vector<Key>& keys, float t) {
    // Among keys sharing a time, before takes the last and after the first, which makes a hard
    // edge. With keys at 0, 0.5, 0.5 and 1, t = 0.4 blends towards index 1 and t = 0.6 starts from
    // index 2.
    Neighbours n;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        float kt = keys[static_cast<size_t>(i)].time;
        if (kt <= t && (n.before < 0 || kt >= keys[static_cast<size_t>(n.before)].time)) n.before = i;
        if (kt >= t && (n.after < 0 || kt < keys[static_cast<size_t>(n.after)].time)) n.after = i;
    }
    return n;
}

template <class Key, class Value, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Value (*get)(const Key&),
             Mix mix) {
    if (keys.empty()) return none;
    // NaN fails both comparisons in Around, which would leave both indices at -1.
    if (t != t) t = 0.0f;  // NaN
    Neighbours n = Around(keys, t);
    // With no key at or after t, before is set, since the list isn't empty.
    if (n.after < 0) return get(keys[static_cast<size_t>(n.before)]);
    const Key& after = keys[static_cast<size_t>(n.after)];
    if (mode == GradientMode::Fixed || n.before < 0) return get(after);
    const Key& before = keys[static_cast<size_t>(n.before)];
    float span = after.time - before.time;
    // When t falls exactly on a key the span is 0, and the mix would divide by it.
    if (span <= 0.0f) return get(after);
    return mix(get(before), get(after), (t - before.time) / span);
}

Color ColorOf(const GradientColorKey& k) {
    return k.color;
}
float AlphaOf(const GradientAlphaKey& k) {
    return k.alpha;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a, GradientMode m)
    : mode(m) {
    SetKeys(std::move(c), std::move(a));
}

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, mode, Color::white, &ColorOf,
                     [](const Color& x, const Color& y, float s) { return Color::LerpUnclamped(x, y, s); });
    // Replaces whatever alpha the colour keys brought along.
    c.a = Sample(alphaKeys, t, mode, 1.0f, &AlphaOf,
                 [](float x, float y, float s) { return Mathf::LerpUnclamped(x, y, s); });
    return c;
}

void Gradient::SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& x, auto& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& x, auto& y) { return x.time < y.time; });
}

}  // namespace engine
