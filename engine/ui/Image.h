#pragma once

#include "engine/serialize/Fields.h"

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A coloured (optionally sprite-textured) rectangle of the interface. Headless its state is
/// what the game writes and tests read.
class Image : public Graphic {
public:
    static void Describe(Fields<Image>& f) {
        f.Base<Graphic>();
        f.Field("sprite", &Image::sprite);
        f.Field("fillAmount", &Image::fillAmount).Min(0.0).Max(1.0);
    }
    std::string sprite;  ///< texture name (assets/textures/<sprite>.png) drawn times the colour; empty draws
                         ///< a plain rectangle
    float fillAmount = 1.0f;  ///< 0..1, the shown part of a filled image; see `SetFillAmount`

    void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
};

}  // namespace engine
