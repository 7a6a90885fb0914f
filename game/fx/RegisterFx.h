#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The types of the visual effects and developer tools, by the names content uses.
void RegisterFx(engine::TypeRegistry& registry);

}  // namespace game
