#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers every component and configuration type of the game, subsystem by subsystem.
void RegisterGame(engine::TypeRegistry& registry);

}  // namespace game
