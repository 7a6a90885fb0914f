/*
 * Carries an objective from open to resolved exactly once. The per-frame checks and the final
 * evaluation both ask the subclass's Evaluate and pass the outcome to TryFinish(status), the one
 * place that stores it.
 */
#include "game/missions/ObjectiveBase.h"

#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"

namespace game {

const std::string& ObjectiveBase::description() {
    if (!_descriptionCached) {
        _description = GetDescription();
        _descriptionCached = true;
    }
    return _description;
}

ObjectivePriority ObjectiveBase::priority() const {
    if (optional) return ObjectivePriority::Optional;
    if (dynamic_cast<const IndeterminateObjectiveBase*>(this)) return ObjectivePriority::Secondary;
    return ObjectivePriority::Primary;
}

engine::Color ObjectiveBase::objectivePreviewColor() const {
    const MissionController* controller = MissionController::instance.get();
    if (!controller) return engine::Color(0, 0, 0, 0);
    const ObjectivePriority p = priority();
    switch (p) {
        case ObjectivePriority::Primary:
            return controller->objectivesOverviewPrimaryObjectiveColor;
        case ObjectivePriority::Secondary:
            return controller->objectivesOverviewSecondaryObjectiveColor;
        case ObjectivePriority::Optional:
            return controller->objectivesOverviewOptionalObjectivesColor;
    }
    throw ArgumentOutOfRangeError("priority", static_cast<long long>(p));
}

bool ObjectiveBase::TryFinish(ObjectiveStatus status) {
    if (status == ObjectiveStatus::Unresolved || _status != ObjectiveStatus::Unresolved) return false;
    // Stored before OnResolved, so a TryFinish call made from inside that hook finds the objective
    // resolved and changes nothing.
    _status = status;
    OnResolved();
    SetEnabled(false);
    return true;
}

void ObjectiveBase::TryFinish() {
    if (_status != ObjectiveStatus::Unresolved) return;
    ObjectiveStatus s = Evaluate();
    if (s == ObjectiveStatus::Unresolved) {
        if (const auto* indeterminate = dynamic_cast<const IndeterminateObjectiveBase*>(this))
            s = indeterminate->earlyResolvedObjectiveStatus();
        if (s == ObjectiveStatus::Unresolved) {
            engine::Log::Error("Objective final evaluates to Unresolved status.", &gameObject());
            return;
        }
    }
    TryFinish(s);
}

void ObjectiveBase::OnCreate() {
    // Cached before the possible switch-off, so the text is ready with or without a mission
    // controller.
    description();
    if (!MissionController::instance) SetEnabled(false);
}

void ObjectiveBase::OnAfterFrame() {
    const ObjectiveStatus s = Evaluate();
    if (s != ObjectiveStatus::Unresolved) TryFinish(s);
}

void IndeterminateObjectiveBase::OnAfterFrame() {
    const ObjectiveStatus s = Evaluate();
    // With an early status of Failure, an Evaluate of Success is ignored here and waits for the
    // final TryFinish, while Failure resolves at once. If both are Unresolved they match, but
    // TryFinish rejects that status.
    if (s == earlyResolvedObjectiveStatus()) TryFinish(s);
}

}  // namespace game
