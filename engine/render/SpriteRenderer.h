#pragma once

#include <string>

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// A flat picture in the world, facing along the object's -Z, one world unit per 100 pixels.
/// Headless it is state: which sprite (a texture name, assets/textures/<sprite>.png) and the
/// colour it is tinted with.
class SpriteRenderer : public Behaviour {
public:
    static void Describe(Fields<SpriteRenderer>& f) {
        f.Base<Behaviour>();
        f.Field("sprite", &SpriteRenderer::sprite);
        f.Field("color", &SpriteRenderer::color);
    }
    std::string sprite;
    Color color = Color::white;
};

}  // namespace engine
