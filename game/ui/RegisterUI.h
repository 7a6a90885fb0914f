#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The types of the user interface, by the names content uses.
void RegisterUI(engine::TypeRegistry& registry);

}  // namespace game
