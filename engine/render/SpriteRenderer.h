#pragma once

#include <string>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// A flat picture in the world, facing along the object's -Z, one world unit per 100 pixels,
/// centred on the object. Which sprite (a texture name, assets/textures/<sprite>.png) and the
/// colour it is tinted with are state headless; the presenter draws the texture times the
/// colour, blended by its alpha among the see-through effects.
class SpriteRenderer : public Behaviour {
public:
    static void Describe(Fields<SpriteRenderer>& f) {
        f.Base<Behaviour>();
        f.Field("sprite", &SpriteRenderer::sprite);
        f.Field("color", &SpriteRenderer::color);
    }
    std::string sprite;
    Color color = Color::white;

    /// The enabled sprite renderers of every world, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& registered();
    void OnEnable() override;
    void OnDisable() override;
    ~SpriteRenderer() override;
};

}  // namespace engine
