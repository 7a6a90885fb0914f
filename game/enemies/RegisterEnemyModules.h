#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The enemy modules, the ground bosses and their companions, by the names content uses.
void RegisterEnemyModules(engine::TypeRegistry& registry);

}  // namespace game
