#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The laser crosshair of the gunner heads-up display, on an object with a `RectTransform`.
/// Members so far: none (the gauge and its blink come with the interface).
class LaserCrosshair : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LaserCrosshair>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
