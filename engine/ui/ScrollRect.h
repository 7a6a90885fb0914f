#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class RectTransform;

/// A view that scrolls its `content` by dragging: the content's anchored position follows the
/// pointer (in canvas units) along the enabled axes, and `onValueChanged` reports the new
/// position. Being a drag handler, it takes a drag that began on a button inside it, so that
/// button gets no click. There is no inertia and no elastic overshoot.
///
/// With a `viewport` attached, the content rests where it stood when the view was created (or,
/// when it had no content then, when a viewport was first attached) and
/// scrolls only as far as it is larger than the viewport: up to (content - viewport) height
/// upwards from its rest, and as far leftwards for the width. Attaching a viewport
/// (`SetViewport`) puts the content back at rest and takes both sizes anew, so detaching and
/// attaching it again after the content changed shows the new content from its start.
/// Without a viewport the content follows the pointer unbounded.
///
/// After each frame's updates (`OnAfterFrame`; a subclass runs its own work after the base's)
/// the scrollbars show the visible share of the content as their handle size and the
/// normalised position as their value; moving a scrollbar scrolls the content.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(Fields<ScrollRect>& f) {
        f.Base<Behaviour>();
        f.Field("content", &ScrollRect::content);
        f.Field("viewport", &ScrollRect::_viewport);
        f.Field("horizontal", &ScrollRect::horizontal);
        f.Field("vertical", &ScrollRect::vertical);
        f.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
        f.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
        f.Field("onValueChanged", &ScrollRect::onValueChanged);
    }
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    PersistentEvent<Vector2> onValueChanged;

    bool dragging() const { return _dragging; }
    RectTransform* viewport() const { return _viewport.get(); }
    /// Attaches `viewport` (see above), or detaches it with null.
    void SetViewport(RectTransform* viewport);
    /// How far the content can scroll from its rest, per axis (0 without a viewport).
    Vector2 scrollRange() const { return _range; }
    /// Measures the content and the viewport again (the range is otherwise taken when the
    /// viewport is attached), e.g. after rows were added and the layout rebuilt.
    void TakeContentSizes() { TakeSizes(); }

    /// The scroll position over the range, 0..1 per axis: 0 at rest for the width, 1 at rest
    /// for the height (the top shows); 0 on an axis without range.
    Vector2 normalizedPosition() const;
    /// Scrolls to a normalised position (clamped to 0..1).
    void SetNormalizedPosition(Vector2 position);

    void OnCreate() override;
    void OnEnable() override;
    void OnAfterFrame() override;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    void TakeSizes();
    void OnScrollbarMoved(int axis, float value);

    Ref<RectTransform> _viewport;
    bool _dragging = false;
    bool _hasRest = false;
    Vector2 _restPosition{0.0f, 0.0f};
    Vector2 _range{0.0f, 0.0f};
    bool _listening = false;
};

}  // namespace engine
