#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The post-effect stack of a game camera. Members so far: `vignettePower`, which the gunner
/// zoom deepens (the effects themselves come with the post effects).
class Uber : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Uber>& f) {
        f.Base<engine::Behaviour>();
        f.Field("vignettePower", &Uber::vignettePower).Min(0.0);
    }
    float vignettePower = 1.0f;
};

}  // namespace game
