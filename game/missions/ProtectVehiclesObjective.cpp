/*
 * Adds arrival of a train to the survival test inherited from its base. Movers are collected on
 * creation and set going in OnStart, and Evaluate then watches the first of them.
 */
#include "game/missions/ProtectVehiclesObjective.h"

#include "engine/math/Mathf.h"

namespace game {

void ProtectVehiclesObjective::OnCreate() {
    ProtectObjectivesObjective::OnCreate();
    // Set after the base call, which writes its own text into the same slot.
    stringOptimized[3] = "Protect train";
    _splineControllers.clear();
    if (_railRoot)
        for (SplineController* mover : _railRoot->GetComponentsInChildren<SplineController>(true))
            _splineControllers.emplace_back(mover);
    // Without a train on a rail only the structure's survival is judged.
    if (_splineControllers.empty())
        engine::Log::Error("ProtectVehiclesObjective: no rail mover (SplineController) below '_railRoot'.",
                           &gameObject());
}

void ProtectVehiclesObjective::OnStart() {
    for (const engine::Ref<SplineController>& ref : _splineControllers)
        if (SplineController* mover = ref.get()) mover->StartMovingForwardIfEmpty();
}

ObjectiveStatus ProtectVehiclesObjective::Evaluate() {
    const ObjectiveStatus result = ProtectObjectivesObjective::Evaluate();
    // Failure is returned before the arrival check, so a train destroyed at its destination
    // doesn't win.
    if (result == ObjectiveStatus::Failure || _splineControllers.empty()) return result;
    const SplineController* train = _splineControllers.front().get();
    // Both conditions matter: a train halted midway has not arrived, and one still running is not
    // yet at rest.
    if (train && !train->isRunning() &&
        engine::Mathf::Approximately(train->splineT(), train->fallbackTargetSplineT()))
        TryFinish(ObjectiveStatus::Success);
    return result;
}

}  // namespace game
