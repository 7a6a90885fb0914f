#pragma once

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"
#include "game/missions/ObjectiveBase.h"
#include "game/missions/ObjectiveGate.h"

namespace engine {
class Collider;
}

namespace game {

/// No enemy may enter a box of the world: it fails the moment a live enemy's collider on the
/// "Enemy" layer overlaps the box (triggers ignored), and succeeds in the mission's final
/// evaluation otherwise. As a gate objective it owns a coloured `ObjectiveGate`, which bursts
/// once the objective has failed.
class PreventEnemiesFromReachingTriggerObjective : public IndeterminateObjectiveBase {
public:
    enum class GateColor { Red = 0, Green = 1, Blue = 2 };

    static void Describe(engine::Fields<PreventEnemiesFromReachingTriggerObjective>& f) {
        f.Base<IndeterminateObjectiveBase>();
        f.Field("center", &PreventEnemiesFromReachingTriggerObjective::center);
        f.Field("halfExtents", &PreventEnemiesFromReachingTriggerObjective::halfExtents);
        f.Field("orientation", &PreventEnemiesFromReachingTriggerObjective::orientation);
        f.Field("isGateObjective", &PreventEnemiesFromReachingTriggerObjective::isGateObjective);
        f.Field("objectiveGate", &PreventEnemiesFromReachingTriggerObjective::objectiveGate);
        f.Field("locationName", &PreventEnemiesFromReachingTriggerObjective::locationName);
        f.Field("gateColor", &PreventEnemiesFromReachingTriggerObjective::gateColor);
    }

    // Editor-set: the box, in world space.
    engine::Vector3 center{0.0f};
    engine::Vector3 halfExtents{10.0f, 10.0f, 10.0f};
    engine::Quaternion orientation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isGateObjective = false;
    engine::Ref<ObjectiveGate> objectiveGate;  ///< optional
    std::string locationName;                  ///< what the description names when not a gate
    GateColor gateColor = GateColor::Red;

    /// Pure red, green or blue; any other value raises an argument-out-of-range error.
    static engine::Color GateColorToColor(GateColor gateColor);
    /// The gate's coloured word, or the location's name.
    std::string GetLocationName() const;

    ObjectiveStatus earlyResolvedObjectiveStatus() const override { return ObjectiveStatus::Failure; }
    ObjectiveStatus Evaluate() override;
    void OnCreate() override;

protected:
    std::string GetDescription() override { return "Protect the " + GetLocationName(); }

private:
    int _layerMask = 0;
    std::array<engine::Collider*, 64> _overlaps{};
};

inline void DescribeEnum(engine::EnumValues<PreventEnemiesFromReachingTriggerObjective::GateColor>& e) {
    using C = PreventEnemiesFromReachingTriggerObjective::GateColor;
    e.Value("Red", C::Red).Value("Green", C::Green).Value("Blue", C::Blue);
}

}  // namespace game
