#include "engine/ui/Canvas.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Material& Canvas::GetDefaultCanvasMaterial() {
    return RenderSystem::Current().defaultCanvasMaterial;
}

}  // namespace engine
