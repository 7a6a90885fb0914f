#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A marker on a path point; a path is an ordered list of them, owned by a wave's group.
class Waypoint : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Waypoint>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
