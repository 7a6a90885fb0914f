/*
 * Tests a screen point against the masks above an object by walking up its ancestors; the first
 * mask that misses the point settles the answer, so nested masks act as their overlap.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask2D::ClipsOut(const Transform& t, Vector2 screenPoint) {
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        const auto* mask = p->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const auto* rect = p->gameObject().GetComponent<RectTransform>();
        if (rect && !rect->screenRect().Contains(screenPoint)) return true;
    }
    return false;
}

}  // namespace engine
