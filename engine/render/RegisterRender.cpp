#include "engine/render/RegisterRender.h"

#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void RegisterRender(TypeRegistry& r) {
    r.Register<Camera>("Camera");
}

}  // namespace engine
