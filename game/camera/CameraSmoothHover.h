#pragma once

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Keeps its object at a height above the terrain below it, easing there in game time; x and z
/// stay. Over no terrain it stays where it is.
class CameraSmoothHover : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraSmoothHover>& f) {
        f.Base<engine::Behaviour>();
        f.Field("layerMask", &CameraSmoothHover::layerMask);
        f.Field("autoHoverHeight", &CameraSmoothHover::autoHoverHeight);
        f.Field("hoverHeight", &CameraSmoothHover::hoverHeight);
        f.Field("raycastMaxDistance", &CameraSmoothHover::raycastMaxDistance).Min(0.0);
        f.Field("hoverSpeed", &CameraSmoothHover::hoverSpeed).Min(0.0);
    }
    engine::LayerMask layerMask;   ///< the terrain's layers
    bool autoHoverHeight = false;  ///< take the height above the terrain at creation
    float hoverHeight = 50.0f;     ///< world units above the terrain
    float raycastMaxDistance = 1000.0f;
    float hoverSpeed = 6.0f;  ///< blend factor per second

    /// The height of the terrain straight below, or NaN over none.
    float GetTerrainHitY() const;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace game
