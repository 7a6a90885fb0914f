#pragma once

namespace engine {

class TypeRegistry;

/// The input layer's configuration asset type.
void RegisterInput(TypeRegistry& registry);

}  // namespace engine
