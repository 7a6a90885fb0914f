#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/ui/InterfaceTree.h"

namespace engine {

class Camera;
class Canvas;

/// The interface layout of an object, beside its `Transform`.
///
/// The anchors (min, max) are fractions of the parent rectangle; the pivot is a fraction of
/// this rectangle; `anchoredPosition` is the pivot's offset from the anchor reference point;
/// `sizeDelta` is this rectangle's size minus the anchors' span. The parent rectangle is that
/// of the nearest `RectTransform` up the hierarchy; for a root canvas it is the screen in
/// canvas units (pixels / scale factor).
class RectTransform : public Component {
public:
    static void Describe(Fields<RectTransform>& f) {
        f.Field("anchorMin", &RectTransform::anchorMin);
        f.Field("anchorMax", &RectTransform::anchorMax);
        f.Field("pivot", &RectTransform::pivot);
        f.Field("anchoredPosition", &RectTransform::anchoredPosition);
        f.Field("sizeDelta", &RectTransform::sizeDelta);
    }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    RectTransform();
    ~RectTransform() override;

    /// Lower-left corner's offset from the lower-left anchor.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    /// Upper-right corner's offset from the upper-right anchor.
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    /// Stretches over the whole parent: anchors (0, 0) to (1, 1), no offsets.
    void Stretch();

    /// The parent rectangle's size in canvas units ((0, 0) when there is none).
    Vector2 parentSize() const;
    /// This rectangle's size: the parent's size times the anchors' span, plus `sizeDelta`;
    /// for a root canvas (one with no `RectTransform` above it), the screen's.
    Vector2 size() const;
    /// This rectangle's lower-left corner in the parent rectangle (origin at its lower left).
    Vector2 minCorner() const;
    /// This rectangle on the screen, in pixels from the bottom left, under a screen-space root
    /// canvas (its scale factor applied); under anything else, in the root's units.
    Rect screenRect() const;
    /// True when `screenPoint` (pixels from the bottom left) lies inside this rectangle on the
    /// screen. Rectangles under a screen-space canvas (overlay or camera) map without `camera`;
    /// one under a world-space canvas is not projected and contains no point.
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera = nullptr) const;

    /// The nearest `RectTransform` above this one, or null; kept between calls (see
    /// `InterfaceTree`).
    const RectTransform* parentRect() const;
    /// The canvas on this rectangle's own object, or null; kept the same way.
    const Canvas* ownCanvas() const;

private:
    /// This rectangle and those above it, nearest first, up to the top one; kept while the
    /// interface generation stands and the path to the top holds. 0 when the path is too long
    /// to keep (the sizes are then taken level by level).
    int RectsUp() const;
    /// The size of a rectangle with none above it.
    Vector2 TopSize() const;
    /// The size of `_rectsUp[i]`, given the size of the one above it.
    static Vector2 SizeUnder(const RectTransform& r, const Vector2& parent) {
        return parent * (r.anchorMax - r.anchorMin) + r.sizeDelta;
    }

    mutable FoundAbove<RectTransform> _parentRect;
    mutable FoundOwn<Canvas> _ownCanvas;
    mutable const RectTransform* _rectsUp[TreePath::kLongest] = {};
    mutable int _rectsUpCount = 0;
    mutable uint64_t _rectsUpGeneration = 0;
    mutable TreePath _pathToTop;
};

}  // namespace engine
