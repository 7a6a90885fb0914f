#include "engine/ui/Canvas.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Material& Canvas::GetDefaultCanvasMaterial() {
    return RenderSystem::Current().defaultCanvasMaterial;
}

void Canvas::OnEnable() {
    RenderSystem::Current().AddCanvas(*this);
}

void Canvas::OnDisable() {
    RenderSystem::Current().RemoveCanvas(*this);
}

}  // namespace engine
