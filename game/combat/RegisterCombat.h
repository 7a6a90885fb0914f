#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The types of combat, by the names content uses.
void RegisterCombat(engine::TypeRegistry& registry);

}  // namespace game
