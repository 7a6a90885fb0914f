#pragma once

#include "game/enemies/AirborneEnemySpawner.h"
#include "game/enemies/EnemySpawner.h"

namespace game {

/// A spawner carried by a landing craft: ready once the craft has landed.
class FlyingTransporter : public EnemySpawner {
public:
    static void Describe(engine::Fields<FlyingTransporter>& f) { f.Base<EnemySpawner>(); }

    bool isReady() const override { return _airborneEnemySpawner && _airborneEnemySpawner->hasLanded(); }
    bool isSpawnPointOffsetProcedural() const override { return false; }

    void OnCreate() override {
        EnemySpawner::OnCreate();
        _airborneEnemySpawner = gameObject().GetComponent<AirborneEnemySpawner>();
    }

private:
    engine::Ref<AirborneEnemySpawner> _airborneEnemySpawner;
};

}  // namespace game
