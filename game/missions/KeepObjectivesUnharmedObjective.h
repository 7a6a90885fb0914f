#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/missions/Objective.h"
#include "game/missions/ObjectiveBase.h"

namespace game {

/// The protected structure must take no damage at all: it fails on the first damage to the
/// first `Objective` below `objectivesRoot` and never recovers, even when the structure heals.
class KeepObjectivesUnharmedObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<KeepObjectivesUnharmedObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("objectivesRoot", &KeepObjectivesUnharmedObjective::objectivesRoot);
    }

    engine::Ref<engine::GameObject> objectivesRoot;

    /// The structure judged: the first below the root, inactive ones included; none without.
    Objective* objective() const { return _objective.get(); }

    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Failure; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override { return "Keep objectives unharmed"; }

private:
    engine::Ref<Objective> _objective;
};

}  // namespace game
