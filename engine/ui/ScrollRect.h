#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

/// A view that scrolls its `content` by dragging: the content's anchored position follows the
/// pointer (in canvas units) along the enabled axes, and `onValueChanged` reports the new
/// position. Being a drag handler, it takes a drag that began on a button inside it, so that
/// button gets no click. Members so far: dragging and the viewport; inertia, elasticity and
/// scrollbars come later.
///
/// With a `viewport` attached, the content rests where it stood when the view was created (or,
/// when it had no content then, when a viewport was first attached) and
/// scrolls only as far as it is larger than the viewport: up to (content - viewport) height
/// upwards from its rest, and as far leftwards for the width. Attaching a viewport
/// (`SetViewport`) puts the content back at rest and takes both sizes anew, so detaching and
/// attaching it again after the content changed shows the new content from its start.
/// Without a viewport the content follows the pointer unbounded.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(Fields<ScrollRect>& f) {
        f.Base<Behaviour>();
        f.Field("content", &ScrollRect::content);
        f.Field("viewport", &ScrollRect::_viewport);
        f.Field("horizontal", &ScrollRect::horizontal);
        f.Field("vertical", &ScrollRect::vertical);
        f.Field("onValueChanged", &ScrollRect::onValueChanged);
    }
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    PersistentEvent<Vector2> onValueChanged;

    bool dragging() const { return _dragging; }
    RectTransform* viewport() const { return _viewport.get(); }
    /// Attaches `viewport` (see above), or detaches it with null.
    void SetViewport(RectTransform* viewport);
    /// How far the content can scroll from its rest, per axis (0 without a viewport).
    Vector2 scrollRange() const { return _range; }

    void OnCreate() override;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    void TakeSizes();

    Ref<RectTransform> _viewport;
    bool _dragging = false;
    bool _hasRest = false;
    Vector2 _restPosition{0.0f, 0.0f};
    Vector2 _range{0.0f, 0.0f};
};

}  // namespace engine
