#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A clickable interface button: a pointer's click or a submit raises `onClick` while it is
/// interactable. Pointer-down and -up reach it (and whatever else is on its object) either way.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Fields<Button>& f) {
        f.Base<Selectable>();
        f.Field("onClick", &Button::onClick);
    }
    /// Raised once per click: the calls set up in content, then the run-time listeners.
    PersistentEvent<> onClick;

    /// Clicks the button as the pointer does: raises `onClick` when the button is active and
    /// enabled and interactable. Returns whether it clicked.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
};

}  // namespace engine
