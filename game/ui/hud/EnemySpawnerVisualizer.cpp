#include "game/ui/hud/EnemySpawnerVisualizer.h"

#include "game/enemies/EnemySpawner.h"

namespace game {

void EnemySpawnerVisualizer::SetTargetEnemySpawner(EnemySpawner* spawner) {
    _targetEnemySpawner = spawner;
}

}  // namespace game
