/*
 * Enters the agent and surface component types in the given registry, each under its own class
 * name.
 */
#include "engine/nav/RegisterNavigation.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void RegisterNavigation(TypeRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent");
    registry.Register<NavMeshSurface>("NavMeshSurface");
}

}  // namespace engine
