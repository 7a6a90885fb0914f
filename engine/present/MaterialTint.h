#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

/// The "_TintColor" a surface is drawn times: the renderer's property block's, else its
/// material's, for the effects whose shaders tint by it (glows, particles, sky effects); white
/// for a material that has none.
inline Color TintColorOf(const Material* m, const ShaderProperties* block) {
    static const int id = Shader::PropertyToID("_TintColor");
    if (block && block->HasColor(id)) return block->GetColor(id);
    if (m && m->properties().HasColor(id)) return m->properties().GetColor(id);
    return Color::white;
}

}  // namespace engine
