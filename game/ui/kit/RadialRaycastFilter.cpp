/*
 * Decides whether a screen point falls inside a circle centred on a rectangle. The hit test
 * converts the point to the rectangle's pivot-based space, moves the origin to the centre and
 * compares the distance with the radius. A failed conversion counts as a miss, so a world-space
 * canvas or a rectangle without area takes no hits.
 */
#include "game/ui/kit/RadialRaycastFilter.h"

#include <cmath>

#include "engine/math/VectorMath.h"
#include "engine/ui/Canvas.h"

namespace game {

bool RadialRaycastFilter::ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                             engine::Vector2 screenPoint,
                                                             const engine::Camera* camera,
                                                             engine::Vector2& local) {
    (void)camera;  // screen-space rectangles map without one; world-space ones are not projected
    const engine::RectTransform* root = &rect;
    // The walk continues to the top of the hierarchy, so the outermost rectangle's canvas decides,
    // not a nearer nested one.
    for (engine::Transform* t = rect.transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<engine::RectTransform>()) root = r;
    const auto* canvas = root->gameObject().GetComponent<engine::Canvas>();
    if (!canvas || canvas->renderMode == engine::RenderMode::WorldSpace) return false;
    const engine::Rect screen = rect.screenRect();
    const engine::Vector2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const engine::Vector2 pixelsPerUnit(screen.width / size.x, screen.height / size.y);
    // With 200 pixels across 100 units, a point 50 pixels from the left edge is 25 units in, and a
    // pivot of 0.5 makes that -25.
    local = (screenPoint - screen.min()) / pixelsPerUnit - rect.pivot * size;
    return true;
}

void RadialRaycastFilter::OnStart() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

bool RadialRaycastFilter::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                                 const engine::Camera* eventCamera) const {
    // Covers a hit test that arrives before OnStart has cached the rectangle.
    const engine::RectTransform* rect =
        _rectTransform ? _rectTransform.get() : gameObject().GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    if (!rect || !ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera, local)) return false;
    // Cancels the pivot: for pivot (0, 0) and size 100 by 100, local (50, 50) becomes (0, 0).
    const engine::Vector2 fromCentre = local + (rect->pivot - engine::Vector2(0.5f, 0.5f)) * rect->size();
    return std::sqrt(fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y) < radius;
}

}  // namespace game
