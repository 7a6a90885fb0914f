#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/SpawnBeacon.h"

namespace game {

/// Deploys the player's automatic towers on the mission's build points. Members so far:
/// `instance`, `spawnersRoot`, `spawnBeacons` and `hasSpawnBeacons` (deployment comes with the
/// towers); the mission controller disables it at the end of the mission.
class TowerSpawner : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TowerSpawner>& f) {
        f.Base<engine::Behaviour>();
        f.Field("spawnersRoot", &TowerSpawner::spawnersRoot);
    }
    static inline engine::Ref<TowerSpawner> instance;

    engine::Ref<engine::GameObject> spawnersRoot;  ///< parent of the build points

    const std::vector<engine::Ref<SpawnBeacon>>& spawnBeacons() const { return _spawnBeacons; }
    bool hasSpawnBeacons() const { return !_spawnBeacons.empty(); }

    /// Gathers every build point under `spawnersRoot`, inactive ones included.
    void OnCreate() override {
        instance = this;
        _spawnBeacons.clear();
        if (spawnersRoot)
            for (SpawnBeacon* beacon : spawnersRoot->GetComponentsInChildren<SpawnBeacon>(true))
                _spawnBeacons.emplace_back(beacon);
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    std::vector<engine::Ref<SpawnBeacon>> _spawnBeacons;
};

}  // namespace game
