#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "game/enemies/Waypoint.h"

namespace game {

class EnemySpawner;

/// Something that follows a path of waypoints on the navmesh: it takes its navigation agent
/// and, when there is one, adds the stepper that moves it by hand.
class WaypointsNavigator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WaypointsNavigator>& f) { f.Base<engine::Behaviour>(); }

    virtual engine::NavMeshAgent* navigationAgent() const { return _navigationAgent.get(); }
    virtual NavigationAgentStepper* navigationAgentStepper() const { return _navigationAgentStepper.get(); }
    EnemySpawner* enemySpawner() const { return _enemySpawner.get(); }
    const std::vector<engine::Ref<Waypoint>>& waypoints() const { return _waypoints; }

    /// Stores the spawner and the path; called by the wave right after it made the enemy.
    virtual void Initialize(EnemySpawner* spawner, std::vector<engine::Ref<Waypoint>> waypoints);

    void OnCreate() override;

protected:
    engine::Ref<engine::NavMeshAgent> _navigationAgent;
    engine::Ref<NavigationAgentStepper> _navigationAgentStepper;
    engine::Ref<EnemySpawner> _enemySpawner;
    std::vector<engine::Ref<Waypoint>> _waypoints;
};

}  // namespace game
