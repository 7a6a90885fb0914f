#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"

namespace engine {

// The handler interfaces a component implements to receive interface events.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& data) = 0;
};
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};
struct ICancelHandler {
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& data) = 0;
};

/// Delivery of interface events.
///
/// `Execute` calls the handler of kind `H` of each component of the object that is active and
/// enabled at its call (a handler may switch a later one off), in component order; it returns
/// whether any was called. `GetEventHandler` is the nearest object at or above `object` that has
/// such a component; `ExecuteHierarchy` delivers to that object and returns it (null: none).
/// Nothing here allocates.
namespace ExecuteEvents {

template <typename H>
bool CanHandle(const GameObject& object) {
    for (const auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->isActiveAndEnabled()) continue;
        if (!b && !object.activeInHierarchy()) continue;
        if (dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

template <typename H, typename Data, typename Fn>
bool Execute(GameObject* object, Data& data, Fn&& call) {
    if (!object) return false;
    Ref<GameObject> alive(object);
    bool any = false;
    // Indexed: a handler may add components; a destroyed object ends the walk.
    for (size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b ? !b->isActiveAndEnabled() : !object->activeInHierarchy()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            call(*h, data);
            any = true;
        }
    }
    return any;
}

template <typename H>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <typename H, typename Data, typename Fn>
GameObject* ExecuteHierarchy(GameObject* object, Data& data, Fn&& call) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, data, call);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
