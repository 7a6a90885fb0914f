#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The controller remapping page. So far only the page exists (the menu makes it from its
/// template and shows it); its rebinding comes with the controller layer.
class MapControlsView : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MapControlsView>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
