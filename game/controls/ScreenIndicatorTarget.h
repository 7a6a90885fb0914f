#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A world object's on-screen marker: while enabled it holds a marker, disabled it releases it.
/// Members so far: `DisableScreenIndicatorInstance` (the markers come with the controls).
class ScreenIndicatorTarget : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenIndicatorTarget>& f) { f.Base<engine::Behaviour>(); }
    /// Releases the live marker, at once when `immediately`.
    void DisableScreenIndicatorInstance(bool immediately = false) { (void)immediately; }
};

}  // namespace game
