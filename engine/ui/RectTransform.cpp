#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

namespace {
const RectTransform* ParentRect(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (const auto* rect = p->gameObject().GetComponent<RectTransform>()) return rect;
    return nullptr;
}
}  // namespace

Vector2 RectTransform::parentSize() const {
    const RectTransform* parent = ParentRect(transform());
    return parent ? parent->size() : Vector2(0.0f);
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = ParentRect(transform());
    if (!parent) {
        // A root canvas spans the screen.
        const Canvas* canvas = gameObject().GetComponent<Canvas>();
        if (canvas && canvas->renderMode != RenderMode::WorldSpace) {
            const float scale = canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
            return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scale;
        }
        return sizeDelta;
    }
    return parent->size() * (anchorMax - anchorMin) + sizeDelta;
}

Vector2 RectTransform::minCorner() const {
    const Vector2 parent = parentSize();
    return parent * anchorMin + offsetMin();
}

Rect RectTransform::screenRect() const {
    Vector2 corner(0.0f);
    const RectTransform* root = this;
    for (const RectTransform* parent = ParentRect(transform()); parent;
         parent = ParentRect(root->transform())) {
        corner += root->minCorner();
        root = parent;
    }
    float scale = 1.0f;
    const Canvas* canvas = root->gameObject().GetComponent<Canvas>();
    if (canvas && canvas->renderMode != RenderMode::WorldSpace) {
        if (canvas->scaleFactor > 0.0f) scale = canvas->scaleFactor;
    } else {
        corner += root->minCorner();
    }
    const Vector2 pixels = size() * scale;
    return {corner.x * scale, corner.y * scale, pixels.x, pixels.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    (void)camera;
    const RectTransform* root = this;
    for (const RectTransform* parent = ParentRect(transform()); parent; parent = ParentRect(root->transform()))
        root = parent;
    const Canvas* canvas = root->gameObject().GetComponent<Canvas>();
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) return false;
    return screenRect().Contains(screenPoint);
}

}  // namespace engine
