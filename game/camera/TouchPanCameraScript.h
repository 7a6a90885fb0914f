#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/Bounds.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The strategic camera's touch panner; disabling it stops panning. Members so far: `instance`,
/// `terrainRootObject` and `GetTerrainRootObjectBounds` (panning comes with the cameras).
class TouchPanCameraScript : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TouchPanCameraScript>& f) {
        f.Base<engine::Behaviour>();
        f.Field("terrainRootObject", &TouchPanCameraScript::terrainRootObject);
    }
    static inline engine::Ref<TouchPanCameraScript> instance;
    engine::Ref<engine::GameObject> terrainRootObject;  ///< optional; the ground the view pans over

    /// The world bounds around the terrain root's renderers, computed on first use and kept;
    /// none without a terrain root.
    std::optional<engine::Bounds> GetTerrainRootObjectBounds();

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    std::optional<engine::Bounds> _terrainBounds;
};

}  // namespace game
