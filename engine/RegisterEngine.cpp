/*
 * Fills one type registry with the types of the engine's areas by passing it to each area's own
 * register function in turn; an area added later needs its call here to be included.
 */
#include "engine/RegisterEngine.h"

#include "engine/audio/RegisterAudio.h"
#include "engine/input/RegisterInput.h"
#include "engine/nav/RegisterNavigation.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/spline/RegisterSpline.h"
#include "engine/ui/RegisterUI.h"

namespace engine {

void RegisterEngine(TypeRegistry& registry) {
    // One list per engine area.
    RegisterPhysics(registry);
    RegisterNavigation(registry);
    RegisterAudio(registry);
    RegisterRender(registry);
    RegisterUI(registry);
    RegisterInput(registry);
    RegisterSpline(registry);
}

}  // namespace engine
