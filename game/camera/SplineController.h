#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/SplineStop.h"

namespace game {

/// The camera rail mover of a mission (and of an escorted train). Members so far:
/// `StartMovingForwardIfEmpty`, `isRunning`, `splineT`, `fallbackTargetSplineT` and `MoveTo`
/// (the rail itself comes with the cameras; with no stops it just runs, only `SetSplineT` and
/// `Stop` move and halt it, and a station asked for is only remembered).
class SplineController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SplineController>& f) { f.Base<engine::Behaviour>(); }
    /// When the rail has no stops, starts moving forward toward its end point.
    void StartMovingForwardIfEmpty() { _running = true; }
    bool isRunning() const { return _running && isActiveAndEnabled(); }
    /// The position on the rail, 0 to 1.
    float splineT() const { return _splineT; }
    /// Where the mover heads when its rail has no stops: the end of the line.
    float fallbackTargetSplineT() const { return _fallbackTargetSplineT; }
    void SetSplineT(float value) { _splineT = value; }
    void Stop() { _running = false; }
    /// Heads for `splineStop`; `countMove` books the move in the mission's statistics.
    void MoveTo(SplineStop* splineStop, bool countMove) {
        _targetSplineStop = splineStop;
        (void)countMove;
    }
    SplineStop* targetSplineStop() const { return _targetSplineStop.get(); }

private:
    bool _running = false;
    float _splineT = 0.0f;
    float _fallbackTargetSplineT = 1.0f;
    engine::Ref<SplineStop> _targetSplineStop;
};

}  // namespace game
