#pragma once

#include "engine/serialize/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A coloured (optionally sprite-textured) rectangle of the interface. Headless its state is
/// what the game writes and tests read.
///
/// A `Filled` image shows only `fillAmount` of itself: a strip from one edge (`Horizontal`:
/// origin 0 left, 1 right; `Vertical`: 0 bottom, 1 top), or a sector about its centre
/// (`Radial360`: starting at the origin's edge, 0 bottom, 1 right, 2 top, 3 left, turning
/// clockwise or not). `FillContains` answers for a point which part is shown.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    friend void DescribeEnum(EnumValues<Type>& e) {
        e.Value("Simple", Type::Simple).Value("Filled", Type::Filled);
    }
    friend void DescribeEnum(EnumValues<FillMethod>& e) {
        e.Value("Horizontal", FillMethod::Horizontal)
            .Value("Vertical", FillMethod::Vertical)
            .Value("Radial360", FillMethod::Radial360);
    }
    static void Describe(Fields<Image>& f) {
        f.Base<Graphic>();
        f.Field("sprite", &Image::sprite);
        f.Field("type", &Image::type);
        f.Field("fillMethod", &Image::fillMethod);
        f.Field("fillOrigin", &Image::fillOrigin).Min(0).Max(3);
        f.Field("fillClockwise", &Image::fillClockwise);
        f.Field("fillAmount", &Image::fillAmount).Min(0.0).Max(1.0);
    }
    std::string sprite;  ///< texture name (assets/textures/<sprite>.png) drawn times the colour; empty draws
                         ///< a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;         ///< the edge the fill starts from (see above)
    bool fillClockwise = true;  ///< radial fills: the way the sector grows
    float fillAmount = 1.0f;    ///< 0..1, the shown part of a filled image; see `SetFillAmount`

    void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    /// Whether a point given as a fraction of the rectangle (0..1 from the lower left) is drawn.
    bool FillContains(Vector2 normalized) const;
    /// The radial fill's start angle in degrees (counter-clockwise from +x): the origin's edge.
    float FillStartAngle() const;
    /// Sizes the image's rectangle (`sizeDelta`) to the sprite's pixels; nothing without a
    /// sprite or a rectangle. A sprite that does not load is logged and changes nothing.
    void SetNativeSize();
};

inline float Image::FillStartAngle() const {
    switch (fillOrigin) {
        case 1:
            return 0.0f;  // right
        case 2:
            return 90.0f;  // top
        case 3:
            return 180.0f;  // left
        default:
            return 270.0f;  // bottom
    }
}

inline bool Image::FillContains(Vector2 p) const {
    if (type != Type::Filled) return true;
    if (fillAmount >= 1.0f) return true;
    if (fillAmount <= 0.0f) return false;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fillOrigin == 1 ? p.x >= 1.0f - fillAmount : p.x <= fillAmount;
        case FillMethod::Vertical:
            return fillOrigin == 1 ? p.y >= 1.0f - fillAmount : p.y <= fillAmount;
        case FillMethod::Radial360: {
            const float dx = p.x - 0.5f, dy = p.y - 0.5f;
            if (dx == 0.0f && dy == 0.0f) return true;
            float angle = std::atan2(dy, dx) * 57.29578f - FillStartAngle();  // counter-clockwise
            if (fillClockwise) angle = -angle;
            angle = std::fmod(angle, 360.0f);
            if (angle < 0.0f) angle += 360.0f;
            return angle <= fillAmount * 360.0f;
        }
    }
    return true;
}

}  // namespace engine
