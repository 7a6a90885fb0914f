/*
 * Gives an enemy its spawner and path, and pairs its agent with a stepper; without an agent both
 * references stay empty, so callers of navigationAgentStepper() must check for null.
 */
#include "game/enemies/WaypointsNavigator.h"

#include "game/enemies/EnemySpawner.h"

namespace game {

void WaypointsNavigator::Initialize(EnemySpawner* spawner, std::vector<engine::Ref<Waypoint>> waypoints) {
    _enemySpawner = spawner;
    _waypoints = std::move(waypoints);
}

void WaypointsNavigator::OnCreate() {
    _navigationAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!_navigationAgent) return;
    _navigationAgentStepper = gameObject().AddComponent<NavigationAgentStepper>();
    _navigationAgentStepper->SetInstantInitialAcceleration(true);
}

}  // namespace game
