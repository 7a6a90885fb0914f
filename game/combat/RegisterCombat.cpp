#include "game/combat/RegisterCombat.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"

namespace game {

void RegisterCombat(engine::TypeRegistry& r) {
    // Towers and their deployment.
    r.Register<Tower>("Tower");
    r.Register<TowerSpawner>("TowerSpawner");
    r.Register<SpawnBeacon>("SpawnBeacon");
}

}  // namespace game
