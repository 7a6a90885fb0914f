#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// An interface rectangle showing part of a texture: the part `uvRect` names (fractions of the
/// texture, from the lower left), shifted by its own material's `mainTextureOffset`. The texture
/// repeats, so a strip scrolled by its offset or its rectangle wraps around (a compass band, a
/// pitch ladder).
class RawImage : public Graphic {
public:
    static void Describe(Fields<RawImage>& f) {
        f.Base<Graphic>();
        f.Field("texture", &RawImage::texture);
        f.Field("uvRect", &RawImage::uvRect);
    }
    std::string texture;                  ///< assets/textures/<texture>.png; empty draws the colour
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  ///< the whole texture unless content or code sets it

    /// The image's own material (its texture offset and scale), or null until `MakeOwnMaterial`.
    Material* ownMaterial() const { return _ownMaterial.get(); }
    /// Gives the image a material of its own, replacing any earlier one.
    Material& MakeOwnMaterial() {
        _ownMaterial = std::make_unique<Material>("RawImage");
        return *_ownMaterial;
    }

private:
    std::unique_ptr<Material> _ownMaterial;
};

}  // namespace engine
