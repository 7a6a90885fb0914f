#pragma once

namespace engine {

class TypeRegistry;

/// The physics components and the physics settings asset, by the names content uses.
void RegisterPhysics(TypeRegistry& registry);

}  // namespace engine
