#pragma once

#include "engine/serialize/Fields.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
inline void DescribeEnum(EnumValues<RenderMode>& e) {
    e.Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
}

/// The root of a piece of interface. Headless nothing is drawn; the state is what other
/// code reads and tests observe (which canvas shows, in what order).
class Canvas : public Behaviour {
public:
    static void Describe(Fields<Canvas>& f) {
        f.Base<Behaviour>();
        f.Field("renderMode", &Canvas::renderMode);
        f.Field("sortingOrder", &Canvas::sortingOrder).Min(-32768).Max(32767);
        f.Field("overrideSorting", &Canvas::overrideSorting);
        f.Field("sortingLayerName", &Canvas::sortingLayerName);
        f.Field("scaleFactor", &Canvas::scaleFactor).Min(0.0);
    }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  ///< higher draws on top; up to 32767
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    float scaleFactor = 1.0f;  ///< canvas units to pixels

    /// The interface's default material of the current world.
    static Material& GetDefaultCanvasMaterial();
};

}  // namespace engine
