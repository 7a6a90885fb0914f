#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A clickable interface button. Members so far: `interactable` and `navigation` (of its
/// selectable base), `onClick`, `IsInteractable` and `Press`; the colour block comes later.
class Button : public Selectable {
public:
    static void Describe(Fields<Button>& f) {
        f.Base<Selectable>();
        f.Field("onClick", &Button::onClick);
    }
    /// Raised once per click: the calls set up in content, then the run-time listeners.
    PersistentEvent<> onClick;

    /// `interactable`, and no enabled canvas group on this object or above it turns
    /// interaction off (a group with `ignoreParentGroups` ends the search upward).
    bool IsInteractable() const;
    /// Clicks the button as the pointer does: raises `onClick` when the button is active and
    /// enabled and interactable. Returns whether it clicked.
    bool Press();
};

}  // namespace engine
