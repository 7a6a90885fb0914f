#pragma once

namespace engine {

class TypeRegistry;

/// Rendering types by name: Camera.
void RegisterRender(TypeRegistry& registry);

}  // namespace engine
