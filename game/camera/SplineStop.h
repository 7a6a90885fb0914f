#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A station on the player tower's rail. Members so far: none (its place on the rail comes
/// with the rail).
class SplineStop : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SplineStop>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
