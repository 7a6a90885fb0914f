#pragma once

#include "engine/serialize/Fields.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// A coloured (optionally sprite-textured) rectangle of the interface. Headless its state is
/// what the game writes and tests read.
class Image : public Behaviour {
public:
    static void Describe(Fields<Image>& f) {
        f.Base<Behaviour>();
        f.Field("color", &Image::color);
        f.Field("sprite", &Image::sprite);
        f.Field("raycastTarget", &Image::raycastTarget);
        f.Field("fillAmount", &Image::fillAmount).Min(0.0).Max(1.0);
    }
    Color color = Color::white;
    std::string sprite;  ///< texture name (assets/textures/<sprite>.png) drawn times the colour; empty draws
                         ///< a plain rectangle
    bool raycastTarget = true;  ///< catches pointer input over its rectangle
    float fillAmount = 1.0f;    ///< 0..1, the shown part of a filled image; see `SetFillAmount`

    void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
};

}  // namespace engine
