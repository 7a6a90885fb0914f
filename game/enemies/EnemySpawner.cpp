/*
 * Makes the spawner's marker once, at creation, from the mission controller's template and at the
 * spawner's own position and rotation, without the spawn point offset.
 */
#include "game/enemies/EnemySpawner.h"

#include "engine/serialize/Instantiate.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"

namespace game {

void EnemySpawner::OnCreate() {
    MissionController* mc = MissionController::instance.get();
    engine::GameObject* marker = mc ? mc->enemySpawnerVisualizerTemplate.get() : nullptr;
    // A missing controller and a missing template both end here, leaving visualizer() null.
    if (!marker) {
        engine::Log::Error(
            "EnemySpawner '" + gameObject().name +
                "': no spawner marker template (MissionController.enemySpawnerVisualizerTemplate).",
            &gameObject());
        return;
    }
    engine::GameObject* instance =
        engine::Instantiate(marker, transform().position(), transform().rotation());
    if (!instance) return;
    // Stored before the component lookup, so visualizer() returns the marker even if it carries no
    // EnemySpawnerVisualizer.
    _visualizer = instance;
    if (auto* visualizer = instance->GetComponent<EnemySpawnerVisualizer>())
        visualizer->SetTargetEnemySpawner(this);
}

}  // namespace game
