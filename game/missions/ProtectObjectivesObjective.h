#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/missions/Objective.h"
#include "game/missions/ObjectiveBase.h"

namespace game {

/// The protected structure must survive: it fails the moment the first `Objective` below
/// `objectivesRoot` is destroyed, and succeeds in the mission's final evaluation otherwise.
/// The progress text shows the structure's health out of its maximum.
class ProtectObjectivesObjective : public IndeterminateObjectiveBase {
public:
    static void Describe(engine::Fields<ProtectObjectivesObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("objectivesRoot", &ProtectObjectivesObjective::objectivesRoot);
    }

    engine::Ref<engine::GameObject> objectivesRoot;

    /// The structure judged: the first below the root, inactive ones included; none without.
    Objective* objective() const { return _objective.get(); }

    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Failure; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override { return "Protect the objective"; }
    /// The structure as judged: none without one or when it has no Health.
    Objective* structure() const;
    void FindObjective();

    engine::Ref<Objective> _objective;
};

}  // namespace game
