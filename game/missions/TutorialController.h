#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The tutorial picture panel. So far only the component exists (the per-scene companion
/// creates it); what it shows comes with the tutorial.
class TutorialController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TutorialController>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
