#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;        ///< alpha ignored: the alpha keys carry it
    float time = 0.0f;  ///< 0..1

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color, float time) : color(color), time(time) {}
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  ///< 0..1

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

enum class GradientMode { Blend, Fixed };

/// A colour over 0..1 built from colour keys (r, g, b) and alpha keys, evaluated separately.
///
/// Blend: linear between the two keys around t; before the first key and after the last the
/// end key holds. Fixed: the first key at or after t (each key's value holds over the span
/// that ends at it), the last key after the end. No colour key gives white, no alpha key 1.
/// Keys need not be sorted (a loader writes them as they come).
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    Color Evaluate(float time) const;
    Color operator()(float time) const { return Evaluate(time); }
    /// Replaces both key lists, sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
};

}  // namespace engine
