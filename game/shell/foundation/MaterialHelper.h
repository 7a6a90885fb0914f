#pragma once

#include <string_view>

#include "engine/render/Material.h"

namespace game {

class MaterialHelper {
public:
    /// Enables or disables the keyword, touching the material only when its state differs.
    static void SetShaderKeywordEnabled(engine::Material& material, std::string_view keyword, bool enabled) {
        if (material.IsKeywordEnabled(keyword) == enabled) return;
        if (enabled)
            material.EnableKeyword(keyword);
        else
            material.DisableKeyword(keyword);
    }
};

}  // namespace game
