#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The developer tools' component types.
void RegisterDevtools(engine::TypeRegistry& registry);

}  // namespace game
