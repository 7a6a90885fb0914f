#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The objectives panel on the mission controller's object. Members so far: none (the rows
/// come with the interface).
class ObjectivesOverview : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectivesOverview>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
