#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The camera rail mover of a mission. Members so far: `StartMovingForwardIfEmpty` and
/// `isRunning` (the rail itself comes with the cameras; with no stops it just runs).
class SplineController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SplineController>& f) { f.Base<engine::Behaviour>(); }
    /// When the rail has no stops, starts moving forward toward its end point.
    void StartMovingForwardIfEmpty() { _running = true; }
    bool isRunning() const { return _running && isActiveAndEnabled(); }

private:
    bool _running = false;
};

}  // namespace game
