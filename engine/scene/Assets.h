#pragma once

#include <memory>
#include <string_view>

#include "engine/routines/Routine.h"
#include "engine/serialize/Content.h"

namespace engine {

/// Templates and configuration assets of the current world (see `Content`).
class Assets {
public:
    /// The configuration asset assets/config/<name>.json, loaded once and cached.
    template <typename T>
    [[nodiscard]] static Result<T*> Load(std::string_view name) {
        return Content::Current().LoadAsset<T>(name);
    }
    /// The template object assets/templates/<name>.json, loaded once and cached.
    [[nodiscard]] static Result<GameObject*> LoadTemplate(std::string_view name) {
        return Content::Current().LoadTemplate(name);
    }
    /// Drops the loaded templates and assets that nothing refers to any more (any `Ref`
    /// counts), at the start of the next frame; the operation is done then. This is the
    /// mainstream engine's `Resources.UnloadUnusedAssets`.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

}  // namespace engine
