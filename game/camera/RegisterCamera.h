#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The types of cameras, cinematics and controls, by the names content uses.
void RegisterCamera(engine::TypeRegistry& registry);

}  // namespace game
