#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// The nearest canvas of a graphic, or null when it may not be hit (a disabled canvas on the
// way up, or no enabled raycaster on its own canvas).
const Canvas* HittableCanvas(const Graphic& g) {
    const Canvas* nearest = nullptr;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const auto* c = t->gameObject().GetComponent<Canvas>();
        if (!c) continue;
        if (!c->enabled()) return nullptr;
        if (!nearest) nearest = c;
    }
    if (!nearest) return nullptr;
    const auto* raycaster = nearest->gameObject().GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->isActiveAndEnabled() ? nearest : nullptr;
}

struct Order {
    bool overlay = true;
    float cameraDepth = 0.0f;
    int layer = 0;
    int sortingOrder = 0;
};

Order OrderOf(const Canvas& canvas) {
    Order o;
    const Canvas& root = canvas.rootCanvas();
    const Camera* camera = root.worldCamera.get();
    o.overlay = root.renderMode == RenderMode::ScreenSpaceOverlay || !camera;
    o.cameraDepth = camera ? camera->depth : 0.0f;
    const Canvas& sorting = canvas.sortingCanvas();
    o.layer = Canvas::SortingLayerRank(sorting.sortingLayerName);
    o.sortingOrder = sorting.sortingOrder;
    return o;
}

constexpr int kMaxDepth = 64;

// Root-to-object sibling indices, scene first; returns the length.
int Path(const GameObject& object, std::array<int, kMaxDepth>& path) {
    std::array<int, kMaxDepth> reversed{};
    int n = 0;
    for (const Transform* t = &object.transform(); t && n < kMaxDepth - 1; t = t->parent())
        reversed[n++] = t->GetSiblingIndex();
    reversed[n++] = object.scene().handle();
    for (int i = 0; i < n; ++i) path[i] = reversed[n - 1 - i];
    return n;
}

// True when `a` comes later in the hierarchy (drawn on top of) `b`.
bool LaterInHierarchy(const GameObject& a, const GameObject& b) {
    std::array<int, kMaxDepth> pa{}, pb{};
    const int na = Path(a, pa), nb = Path(b, pb);
    for (int i = 0; i < std::min(na, nb); ++i)
        if (pa[i] != pb[i]) return pa[i] > pb[i];
    return na > nb;  // a child draws over its parent
}

bool Above(const RaycastResult& a, const RaycastResult& b) {
    const Order oa = OrderOf(*a.canvas), ob = OrderOf(*b.canvas);
    if (oa.overlay != ob.overlay) return oa.overlay;
    if (!oa.overlay && oa.cameraDepth != ob.cameraDepth) return oa.cameraDepth > ob.cameraDepth;
    if (oa.layer != ob.layer) return oa.layer > ob.layer;
    if (oa.sortingOrder != ob.sortingOrder) return oa.sortingOrder > ob.sortingOrder;
    return LaterInHierarchy(*a.gameObject, *b.gameObject);
}

}  // namespace

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    for (const Graphic* g : Graphic::registered()) {
        if (!g->Raycast(screenPoint) || RectMask2D::ClipsOut(g->transform(), screenPoint)) continue;
        const Canvas* canvas = HittableCanvas(*g);
        if (!canvas) continue;
        // A camera canvas whose camera is off is not drawn, so it takes no clicks either.
        if (const Canvas& root = canvas->rootCanvas(); root.renderMode == RenderMode::ScreenSpaceCamera)
            if (const Camera* camera = root.worldCamera.get(); camera && !camera->isActiveAndEnabled()) continue;
        RaycastResult hit;
        hit.gameObject = &g->gameObject();
        hit.canvas = const_cast<Canvas*>(canvas);
        hit.screenPosition = screenPoint;
        out.push_back(std::move(hit));
    }
    // Insertion sort: hits are few, and it needs no buffer (a stable sort may allocate one).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && Above(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
