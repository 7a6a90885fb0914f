#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

class EnemySpawner;

/// A spawner's on-screen marker. Members so far: `targetEnemySpawner` (the indicators and the
/// wave contents come with the heads-up display).
class EnemySpawnerVisualizer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemySpawnerVisualizer>& f) { f.Base<engine::Behaviour>(); }

    EnemySpawner* targetEnemySpawner() const { return _targetEnemySpawner.get(); }
    void SetTargetEnemySpawner(EnemySpawner* spawner);

private:
    engine::Ref<EnemySpawner> _targetEnemySpawner;
};

}  // namespace game
