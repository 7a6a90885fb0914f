#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/SplineController.h"
#include "game/missions/ProtectObjectivesObjective.h"

namespace game {

/// A structure moving on a rail (a train) must survive until it arrives: its destruction fails
/// the objective at once, and the first rail mover below `_railRoot` standing still at the end
/// of its line succeeds it.
class ProtectVehiclesObjective : public ProtectObjectivesObjective {
public:
    static void Describe(engine::Fields<ProtectVehiclesObjective>& f) {
        f.Base<ProtectObjectivesObjective>();
        f.Field("_railRoot", &ProtectVehiclesObjective::_railRoot);
    }

    engine::Ref<engine::GameObject> _railRoot;

    ObjectiveStatus Evaluate() override;
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<engine::Ref<SplineController>> _splineControllers;
};

}  // namespace game
