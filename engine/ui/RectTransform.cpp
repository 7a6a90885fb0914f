/*
 * Works out interface rectangles on demand from anchors, pivot and size. What it keeps between
 * calls is which rectangles and canvas were found, not their sizes, so setting a layout field
 * shows at the next query. Sizes flow from the top rectangle down, since a rectangle's size
 * depends on its parent's, and corners are then summed from this rectangle up. When the path to
 * the top is too long to keep, the same values come level by level through `parentRect`.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::RectTransform() {
    InterfaceTree::Changed();
}

RectTransform::~RectTransform() {
    // Other rectangles may hold this one as a raw pointer in their kept chains, so those chains
    // have to lapse with it.
    InterfaceTree::Changed();
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // The upper-right corner stays put. With pivot 0.5, size 100 and position 0, moving the lower
    // offset from -50 to -30 gives size 80 and position 10, and 10 + 40 is still 50.
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    // The mirror case, with the lower-left corner fixed: moving the upper offset from 50 to 70
    // gives size 120 and position 10, and 10 - 60 is still -50.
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

int RectTransform::RectsUp() const {
    const Transform& self = transform();
    // The generation first: a rectangle destroyed since must not be touched.
    if (_rectsUpGeneration != InterfaceTree::generation() || !_pathToTop.Holds(self)) {
        _rectsUpGeneration = InterfaceTree::generation();
        _pathToTop.Take(self, nullptr);
        _rectsUpCount = 0;
        if (_pathToTop.kept()) {
            // As `parentRect` finds them, level by level (a kept path has room for them all).
            _rectsUp[_rectsUpCount++] = this;
            for (const Transform* p = self.parent(); p; p = p->parent())
                if (const auto* rect = p->gameObject().GetComponent<RectTransform>())
                    _rectsUp[_rectsUpCount++] = rect;
        }
    }
    return _rectsUpCount;
}

Vector2 RectTransform::TopSize() const {
    // A root canvas spans the screen.
    const Canvas* canvas = ownCanvas();
    if (canvas && canvas->renderMode != RenderMode::WorldSpace) {
        const float scale = canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
        // A 1920-pixel screen at scale factor 2 is 960 canvas units wide.
        return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scale;
    }
    return sizeDelta;
}

Vector2 RectTransform::size() const {
    // Top down over the kept rectangles: the very products the level-by-level walk takes.
    if (const int n = RectsUp(); n > 0) {
        Vector2 s = _rectsUp[n - 1]->TopSize();
        for (int i = n - 2; i >= 0; --i) s = SizeUnder(*_rectsUp[i], s);
        return s;
    }
    const RectTransform* parent = parentRect();
    return parent ? SizeUnder(*this, parent->size()) : TopSize();
}

Vector2 RectTransform::minCorner() const {
    const Vector2 parent = parentSize();
    // In a parent 800 wide, an `anchorMin.x` of 0.5 and a lower offset of -50 put the left edge at
    // 350.
    return parent * anchorMin + offsetMin();
}

Rect RectTransform::screenRect() const {
    Vector2 corner(0.0f);
    const RectTransform* root = this;
    Vector2 ownSize;
    if (const int n = RectsUp(); n > 0) {
        // Every level's size once, top down, then the corners summed from this one up.
        Vector2 sizes[TreePath::kLongest];
        sizes[n - 1] = _rectsUp[n - 1]->TopSize();
        for (int i = n - 2; i >= 0; --i) sizes[i] = SizeUnder(*_rectsUp[i], sizes[i + 1]);
        // Stops short of the top rectangle, whose own corner depends on its canvas and is settled
        // below.
        for (int i = 0; i + 1 < n; ++i) {
            const RectTransform& r = *_rectsUp[i];
            corner += sizes[i + 1] * r.anchorMin + r.offsetMin();
        }
        root = _rectsUp[n - 1];
        ownSize = sizes[0];
    } else {
        for (const RectTransform* parent = parentRect(); parent; parent = root->parentRect()) {
            corner += root->minCorner();
            root = parent;
        }
        ownSize = size();
    }
    float scale = 1.0f;
    const Canvas* canvas = root->ownCanvas();
    // A screen-space root starts at the screen's corner, so its own position is left out and only
    // its scale counts. For other roots the corner is added; having no parent size, it is just
    // `offsetMin`.
    if (canvas && canvas->renderMode != RenderMode::WorldSpace) {
        if (canvas->scaleFactor > 0.0f) scale = canvas->scaleFactor;
    } else {
        corner += root->minCorner();
    }
    const Vector2 pixels = ownSize * scale;
    return {corner.x * scale, corner.y * scale, pixels.x, pixels.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    (void)camera;
    const RectTransform* root = this;
    // The canvas on the topmost rectangle decides how the point maps, so nested canvases on the
    // way up are passed over.
    for (const RectTransform* parent = parentRect(); parent; parent = root->parentRect()) root = parent;
    const Canvas* canvas = root->ownCanvas();
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) return false;
    return screenRect().Contains(screenPoint);
}

}  // namespace engine
