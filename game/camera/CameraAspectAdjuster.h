#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Rect.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Letterboxes its camera to 16:9 before the first frame: bars above and below on a narrower
/// screen, at the sides on a wider one.
class CameraAspectAdjuster : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraAspectAdjuster>& f) { f.Base<engine::Behaviour>(); }
    /// The viewport rectangle that fits 16:9 into a screen of `aspect` (width / height).
    static engine::Rect ViewportFor(float aspect);
    void OnStart() override;
};

}  // namespace game
