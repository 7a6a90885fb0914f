#include "engine/scene/RegisterEngine.h"

#include "engine/nav/RegisterNavigation.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void RegisterEngine(TypeRegistry& registry) {
    // Each engine area adds its own list here (RegisterPhysics(registry), ...).
    RegisterNavigation(registry);
}

}  // namespace engine
