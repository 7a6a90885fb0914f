#pragma once

#include "engine/serialize/Fields.h"

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline void DescribeEnum(EnumValues<TextAlignment>& e) {
    e.Value("UpperLeft", TextAlignment::UpperLeft)
        .Value("UpperCenter", TextAlignment::UpperCenter)
        .Value("UpperRight", TextAlignment::UpperRight)
        .Value("MiddleLeft", TextAlignment::MiddleLeft)
        .Value("MiddleCenter", TextAlignment::MiddleCenter)
        .Value("MiddleRight", TextAlignment::MiddleRight)
        .Value("LowerLeft", TextAlignment::LowerLeft)
        .Value("LowerCenter", TextAlignment::LowerCenter)
        .Value("LowerRight", TextAlignment::LowerRight);
}

/// A rich-text label of the interface: the text as given (colour tags and all) and its base
/// colour. Assigning text of a length that fits the label's room allocates nothing, so a
/// counter refreshed every frame can write its digits here.
///
/// A presenter draws the text (UTF-8, as given) inside the object's `RectTransform` with the
/// font assets/fonts/<font>.ttf at `fontSize` canvas units, aligned as asked; with
/// `wordWrapping` lines break at spaces to fit the width (a word wider than the rectangle is
/// broken where it overflows). Text outside the rectangle is cut off. "\n" starts a line.
class TextLabel : public Graphic {
public:
    static void Describe(Fields<TextLabel>& f) {
        f.Base<Graphic>();
        f.Field("text", &TextLabel::text);
        f.Field("maxVisibleCharacters", &TextLabel::maxVisibleCharacters).Min(0);
        f.Field("fontSize", &TextLabel::fontSize).Min(1.0).Max(512.0);
        f.Field("alignment", &TextLabel::alignment);
        f.Field("wordWrapping", &TextLabel::wordWrapping);
        f.Field("font", &TextLabel::font);
    }
    TextLabel() { raycastTarget = false; }
    std::string text;
    /// Characters drawn from the start of the text; the rest stay hidden (typing effects).
    int maxVisibleCharacters = 99999;
    float fontSize = 24.0f;  ///< canvas units, 1..512
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wordWrapping = true;
    std::string font = "DejaVuSans";  ///< assets/fonts/<font>.ttf
};

}  // namespace engine
