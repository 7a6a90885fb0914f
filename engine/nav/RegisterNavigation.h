#pragma once

namespace engine {

class TypeRegistry;

/// Registers the navigation components by name (called from `RegisterEngine`).
void RegisterNavigation(TypeRegistry& registry);

}  // namespace engine
