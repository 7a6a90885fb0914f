/*
 * Registers canvases with the render system while they are enabled, and finds their sorting and
 * root canvases by climbing from parent to parent. Each canvas keeps its found parent between
 * calls, so construction and destruction are reported to InterfaceTree.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasUpdate.h"

namespace engine {

Canvas::Canvas() {
    InterfaceTree::Changed();
}

Canvas::~Canvas() {
    InterfaceTree::Changed();
}

Material& Canvas::GetDefaultCanvasMaterial() {
    return RenderSystem::Current().defaultCanvasMaterial;
}

void Canvas::OnEnable() {
    RenderSystem::Current().AddCanvas(*this);
    CanvasUpdate::Ensure(World::Current());
}

void Canvas::OnDisable() {
    RenderSystem::Current().RemoveCanvas(*this);
}

namespace {
const Canvas* ParentCanvas(const Canvas& c) {
    // The search starts at the parent transform, so a canvas never finds itself.
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (const auto* p = t->gameObject().GetComponent<Canvas>()) return p;
    return nullptr;
}
}  // namespace

const Canvas* Canvas::parentCanvas() const {
    return _parentCanvas.Get(transform(), [&] { return ParentCanvas(*this); });
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // An overriding canvas ends the climb, itself included; with none on the way, the root is
    // returned whatever its flag.
    while (!c->overrideSorting) {
        const Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return *c;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* p = c->parentCanvas()) c = p;
    return *c;
}

bool Canvas::DrawnOver(const Camera*& camera) const {
    // Written before any return, so a caller's old pointer never survives a world-space or overlay
    // result. A disabled camera is still handed back along with false.
    camera = nullptr;
    if (renderMode == RenderMode::WorldSpace) return false;
    if (renderMode == RenderMode::ScreenSpaceOverlay) return true;
    camera = worldCamera.get();
    return !camera || camera->isActiveAndEnabled();
}

int Canvas::SortingLayerRank(const std::string&) {
    return 0;
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate::Run();
}

}  // namespace engine
