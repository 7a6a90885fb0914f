#pragma once

#include "engine/serialize/Fields.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// A rich-text label of the interface: the text as given (colour tags and all) and its base
/// colour. Assigning text of a length that fits the label's room allocates nothing, so a
/// counter refreshed every frame can write its digits here.
class TextLabel : public Behaviour {
public:
    static void Describe(Fields<TextLabel>& f) {
        f.Base<Behaviour>();
        f.Field("text", &TextLabel::text);
        f.Field("color", &TextLabel::color);
        f.Field("raycastTarget", &TextLabel::raycastTarget);
        f.Field("maxVisibleCharacters", &TextLabel::maxVisibleCharacters).Min(0);
    }
    std::string text;
    Color color = Color::white;
    bool raycastTarget = false;
    /// Characters drawn from the start of the text; the rest stay hidden (typing effects).
    int maxVisibleCharacters = 99999;
};

}  // namespace engine
