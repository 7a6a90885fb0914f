/*
 * Fails when something on the "Enemy" layer stands in the box, and names and colours the gate that
 * belongs to it. On creation it prepares the progress text and layer mask, then claims the gate
 * and tints its emission. Evaluate runs the overlap test while the status is unresolved. The gate
 * learns of a failure by reading the status itself, so nothing is called on it from here.
 */
#include "game/missions/PreventEnemiesFromReachingTriggerObjective.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/EnemyBase.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"

namespace game {

engine::Color PreventEnemiesFromReachingTriggerObjective::GateColorToColor(GateColor gateColor) {
    switch (gateColor) {
        case GateColor::Red:
            return engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        case GateColor::Green:
            return engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        case GateColor::Blue:
            return engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    }
    // Reached only by a value outside the enum, such as 3 cast to GateColor.
    throw ArgumentOutOfRangeError("gateColor", static_cast<long long>(gateColor));
}

std::string PreventEnemiesFromReachingTriggerObjective::GetLocationName() const {
    if (!isGateObjective) return locationName;
    std::string name;
    switch (gateColor) {
        case GateColor::Red:
            name = "Red";
            break;
        case GateColor::Green:
            name = "Green";
            break;
        case GateColor::Blue:
            name = "Blue";
            break;
        default:
            throw ArgumentOutOfRangeError("gateColor", static_cast<long long>(gateColor));
    }
    std::string lower = name;
    // Shifts the capital into lower case for the colour tag: 'R' (82) - 65 + 97 = 114, 'r'. Red
    // thus gives "<color=red>Red</color> gate".
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    return "<color=" + lower + ">" + name + "</color> gate";
}

void PreventEnemiesFromReachingTriggerObjective::OnCreate() {
    stringOptimized = {"0", "/", "1", ""};
    stringOptimized[3] = description();
    _layerMask = engine::LayerMask::GetMask({"Enemy"});
    ObjectiveBase::OnCreate();
    ObjectiveGate* gate = objectiveGate.get();
    if (!gate) return;
    if (gate->objective() && gate->objective() != this)
        engine::Log::Error("Same 'Objective Gate' is assigned to multiple objectives!", &gameObject());
    // A gate claimed twice is logged but still handed over, so it follows the objective that
    // claimed it last.
    gate->SetObjective(this);
    const engine::Color color = GateColorToColor(gateColor);
    for (StandardShaderPropertyAccessor* accessor :
         gate->gameObject().GetComponentsInChildren<StandardShaderPropertyAccessor>(true)) {
        auto& emission = accessor->emissionColor();
        // The colour may be written only while this objective holds the lock. An accessor that
        // refuses it is skipped and keeps its colour.
        if (!emission.RequestLock(this)) continue;
        emission.SetValue(this, color);
        emission.ReleaseLock(this);
    }
}

ObjectiveStatus PreventEnemiesFromReachingTriggerObjective::Evaluate() {
    if (status() != ObjectiveStatus::Unresolved) return status();
    // Hits land in the fixed 64-entry _overlaps, and only the first count entries belong to this
    // query. Half extents of 10 make a box 20 long on each side.
    const int count = engine::Physics::OverlapBoxNonAlloc(center, halfExtents, _overlaps, orientation, _layerMask,
                                                          engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        // A wreck still gliding or fading into the box reached nothing.
        const EnemyBase* enemy = _overlaps[static_cast<size_t>(i)]->gameObject().GetComponentInParent<EnemyBase>();
        // A dead enemy, or one whose health has run out, is passed over. A collider with no
        // EnemyBase above it isn't, so it fails the objective.
        if (enemy && (!enemy->isAlive() || (enemy->health() && !enemy->health()->isAlive()))) continue;
        return ObjectiveStatus::Failure;
    }
    return ObjectiveStatus::Success;
}

}  // namespace game
