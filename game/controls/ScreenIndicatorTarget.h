#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/controls/ScreenIndicator.h"

namespace game {

/// A world object's on-screen marker: while enabled it holds a marker, disabled it releases it.
/// Members so far: `screenIndicatorTemplate` and `screenIndicatorParent` (the marker is made
/// once, named after this object, under the parent, and kept for the next enable),
/// `screenIndicator` and `DisableScreenIndicatorInstance` (the shared pool and the projection
/// come with the screen indicators).
class ScreenIndicatorTarget : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenIndicatorTarget>& f) {
        f.Base<engine::Behaviour>();
        f.Field("screenIndicatorTemplate", &ScreenIndicatorTarget::screenIndicatorTemplate);
        f.Field("screenIndicatorParent", &ScreenIndicatorTarget::screenIndicatorParent);
    }
    engine::Ref<engine::GameObject> screenIndicatorTemplate;  ///< optional; carries a `ScreenIndicator`
    engine::Ref<engine::GameObject> screenIndicatorParent;    ///< the canvas the marker sits in

    /// The live marker following this object, or none.
    ScreenIndicator* screenIndicator() const;
    /// Releases the live marker if it still follows this target (at once either way so far).
    void DisableScreenIndicatorInstance(bool immediately = false);

    void OnEnable() override;
    void OnDisable() override { DisableScreenIndicatorInstance(); }

private:
    engine::Ref<ScreenIndicator> _screenIndicator;
};

}  // namespace game
