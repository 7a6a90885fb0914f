#pragma once

#include "engine/serialize/Fields.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Select = 9,
    Deselect = 10,
    Move = 11,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

/// Calls its entries' listeners for the interface events of its object. It receives pointer
/// events as any handler does, whatever the `interactable` state of a control beside it.
/// Members so far: run-time entries (`AddListener`); entries set up in content come later.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    static void Describe(Fields<EventTrigger>& f) { f.Base<Behaviour>(); }

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<BaseEventData&> callback;
    };
    /// In the order added; several entries may share a kind.
    std::vector<Entry> triggers;

    /// Adds an entry of this kind calling `fn`.
    void AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn);

    void OnPointerEnter(PointerEventData& d) override { Raise(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Raise(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Raise(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Raise(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Raise(EventTriggerType::PointerClick, d); }
    void OnBeginDrag(PointerEventData& d) override { Raise(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Raise(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Raise(EventTriggerType::EndDrag, d); }
    void OnSelect(BaseEventData& d) override { Raise(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Raise(EventTriggerType::Deselect, d); }
    void OnMove(AxisEventData& d) override { Raise(EventTriggerType::Move, d); }
    void OnSubmit(BaseEventData& d) override { Raise(EventTriggerType::Submit, d); }
    void OnCancel(BaseEventData& d) override { Raise(EventTriggerType::Cancel, d); }

private:
    void Raise(EventTriggerType type, BaseEventData& data);
};

}  // namespace engine
