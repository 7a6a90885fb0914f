#pragma once

#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

struct Color32;

/// An RGBA colour with float channels, nominally 0..1 (values above 1 are allowed for bright
/// colours). Equality is approximate: squared distance below 1e-10 over the four channels.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    /// Each byte divided by 255.
    explicit Color(const Color32& c);

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    /// The largest of r, g and b (alpha is not a colour component).
    float maxColorComponent() const;
    /// Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// sRGB to linear, per colour channel; alpha kept.
    Color linear() const;
    /// Linear to sRGB, per colour channel; alpha kept.
    Color gamma() const;

    /// t clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    /// Hue, saturation and value, each 0..1 (hue 0 for greys).
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    /// Hue wraps round 0..1; alpha is 1. Without `hdr` the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    constexpr Color& operator+=(const Color& o) {
        r += o.r, g += o.g, b += o.b, a += o.a;
        return *this;
    }
    constexpr Color& operator-=(const Color& o) {
        r -= o.r, g -= o.g, b -= o.b, a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(float k) {
        r *= k, g *= k, b *= k, a *= k;
        return *this;
    }
    friend constexpr Color operator+(Color x, const Color& y) { return x += y; }
    friend constexpr Color operator-(Color x, const Color& y) { return x -= y; }
    friend constexpr Color operator*(Color x, float k) { return x *= k; }
    friend constexpr Color operator*(float k, Color x) { return x *= k; }
    friend constexpr Color operator/(const Color& x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
    /// Channel by channel (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const Color& x, const Color& y);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

/// An RGBA colour with one byte per channel; equality is exact.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    /// Each channel clamped to 0..1, times 255, rounded to the nearest byte.
    explicit Color32(const Color& c);
    Color ToColor() const { return Color(*this); }

    /// Interpolates in float and rounds to the nearest byte; t clamped to 0..1.
    static Color32 Lerp(const Color32& a, const Color32& b, float t);
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
