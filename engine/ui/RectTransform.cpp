#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::RectTransform() {
    InterfaceTree::Changed();
}

RectTransform::~RectTransform() {
    InterfaceTree::Changed();
}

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

const RectTransform* RectTransform::parentRect() const {
    return _parentRect.Get(transform(), [&] { return ParentRect(transform()); });
}

const Canvas* RectTransform::ownCanvas() const {
    return _ownCanvas.Get([&] { return gameObject().GetComponent<Canvas>(); });
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->size() : Vector2(0.0f);
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    if (!parent) {
        // A root canvas spans the screen.
        const Canvas* canvas = ownCanvas();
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
    for (const RectTransform* parent = parentRect(); parent; parent = root->parentRect()) {
        corner += root->minCorner();
        root = parent;
    }
    float scale = 1.0f;
    const Canvas* canvas = root->ownCanvas();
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
    for (const RectTransform* parent = parentRect(); parent; parent = root->parentRect()) root = parent;
    const Canvas* canvas = root->ownCanvas();
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) return false;
    return screenRect().Contains(screenPoint);
}

}  // namespace engine
