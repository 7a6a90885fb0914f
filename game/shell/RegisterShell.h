#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the shell's component types by name, for scenes and templates.
void RegisterShell(engine::TypeRegistry& registry);

}  // namespace game
