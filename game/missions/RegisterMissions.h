#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The types of missions, waves and enemies, by the names content uses.
void RegisterMissions(engine::TypeRegistry& registry);

}  // namespace game
