/*
 * Judges the health of one structure and writes it into the progress text. Creation looks the
 * structure up once, and each unresolved Evaluate refreshes the numbers before giving its verdict.
 */
#include "game/missions/ProtectObjectivesObjective.h"

#include <cmath>

#include "game/shell/foundation/Constants.h"

namespace game {

namespace {
/// To the nearest integer, halves to even.
int RoundHalfEven(float value) {
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}
}  // namespace

void ProtectObjectivesObjective::FindObjective() {
    _objective = objectivesRoot ? objectivesRoot->GetComponentInChildren<Objective>(true) : nullptr;
}

Objective* ProtectObjectivesObjective::structure() const {
    Objective* o = _objective.get();
    return o && o->health() ? o : nullptr;
}

void ProtectObjectivesObjective::OnCreate() {
    FindObjective();
    // Slots 0 and 2 are left to Evaluate; health 62.5 of 100 reads "62", "/", "100".
    stringOptimized[1] = "/";
    stringOptimized[3] = "Protect the objective";
    ObjectiveBase::OnCreate();
}

ObjectiveStatus ProtectObjectivesObjective::Evaluate() {
    if (status() != ObjectiveStatus::Unresolved) return status();
    const Objective* o = structure();
    if (o) {
        stringOptimized[0] = Constants::Strings::numbers(o->isAlive() ? RoundHalfEven(o->health()->currentHealth()) : 0);
        stringOptimized[2] = Constants::Strings::numbers(RoundHalfEven(o->health()->maxHealth));
    }
    // With no structure, or one without health, the result is Failure.
    return !o || !o->health()->isAlive() ? ObjectiveStatus::Failure : ObjectiveStatus::Success;
}

}  // namespace game
