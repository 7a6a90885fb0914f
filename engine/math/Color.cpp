/*
 * Converts colours between float and byte channels, linear and sRGB values, and RGB and HSV, and
 * blends them. The Lerp forms clamp t and hand over to the unclamped ones. Float channels may
 * leave 0..1, while everything stored in a byte is clamped before the cast.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// ToLinear and ToGamma undo each other up to rounding, and their thresholds mark the same point:
// 0.04045 / 12.92 is about 0.0031308. Negative input takes the straight branch, so pow doesn't see
// a negative base.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

uint8_t ToByte(float c) {
    if (!(c > 0.0f)) return 0;  // also NaN
    return static_cast<uint8_t>(std::lround(std::min(c, 1.0f) * 255.0f));
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float Color::maxColorComponent() const {
    return std::max({r, g, b});
}

Color Color::linear() const {
    return {ToLinear(r), ToLinear(g), ToLinear(b), a};
}
Color Color::gamma() const {
    return {ToGamma(r), ToGamma(g), ToGamma(b), a};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float max = std::max({rgb.r, rgb.g, rgb.b});
    float min = std::min({rgb.r, rgb.g, rgb.b});
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Position on a wheel of six sectors, offset by the dominant channel. Magenta (1, 0, 1) counts
    // as red-dominant and gives -1, which Repeat wraps from -1/6 to 5/6.
    float sector;
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
    // Rounding can carry a tiny negative hue up to 1, which is the same hue as 0.
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c{v, v, v, 1.0f};
    if (s > 0.0f) {
        float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        // The cap keeps the index in range should h6 round up to 6.
        int sector = std::min(5, static_cast<int>(std::floor(h6)));
        float f = h6 - static_cast<float>(sector);
        // p is the lowest channel, q falls and t rises across the sector. With h = 1/12 and s = v
        // = 1, f is 0.5 in sector 0 and t is 0.5, giving (1, 0.5, 0).
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                c = {v, t, p};
                break;
            case 1:
                c = {q, v, p};
                break;
            case 2:
                c = {p, v, t};
                break;
            case 3:
                c = {p, q, v};
                break;
            case 4:
                c = {t, p, v};
                break;
            default:
                c = {v, p, q};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

bool operator==(const Color& x, const Color& y) {
    // The tolerance makes equality non-transitive: two colours that each equal a third may differ
    // from one another.
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        float f = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
        // An unclamped t can overshoot the byte range: 200 to 250 at t = 2 gives 300, held at 255
        // here.
        return static_cast<uint8_t>(std::lround(Mathf::Clamp(f, 0.0f, 255.0f)));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace engine
