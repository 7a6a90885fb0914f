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
/// button gets no click. Members so far: dragging; inertia, elasticity and scrollbars come later.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(Fields<ScrollRect>& f) {
        f.Base<Behaviour>();
        f.Field("content", &ScrollRect::content);
        f.Field("horizontal", &ScrollRect::horizontal);
        f.Field("vertical", &ScrollRect::vertical);
        f.Field("onValueChanged", &ScrollRect::onValueChanged);
    }
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    PersistentEvent<Vector2> onValueChanged;

    bool dragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    bool _dragging = false;
};

}  // namespace engine
