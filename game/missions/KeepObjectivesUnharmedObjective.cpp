/*
 * Compares the structure's health with its maximum and mirrors the verdict in the first piece of
 * the display text.
 */
#include "game/missions/KeepObjectivesUnharmedObjective.h"

namespace game {

void KeepObjectivesUnharmedObjective::OnCreate() {
    _objective = objectivesRoot ? objectivesRoot->GetComponentInChildren<Objective>(true) : nullptr;
    stringOptimized = {"1", "/", "1", "Keep the objective unharmed"};
    ObjectiveBase::OnCreate();
}

ObjectiveStatus KeepObjectivesUnharmedObjective::Evaluate() {
    // A settled status is returned unchanged, so later healing cannot alter it.
    if (status() != ObjectiveStatus::Unresolved) return status();
    const Objective* o = _objective.get();
    const Health* health = o ? o->health() : nullptr;
    // A missing objective or health counts as failure; the margin of 0.0001 absorbs rounding.
    const ObjectiveStatus result =
        !health || health->currentHealth() < health->maxHealth - 0.0001f ? ObjectiveStatus::Failure
                                                                          : ObjectiveStatus::Success;
    stringOptimized[0] = result == ObjectiveStatus::Success ? "1" : "0";
    return result;
}

}  // namespace game
