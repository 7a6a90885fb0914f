#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace game {

/// Gamepad focus. Members so far: `ForceSelectSelectable` (the automatic focus under the top
/// overlay dialog comes with the dialogs and gamepad focus).
class AutoSelectElement : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoSelectElement>& f) { f.Base<engine::Behaviour>(); }

    /// Makes the control the interface's selected control; nothing for none.
    static void ForceSelectSelectable(engine::Selectable* selectable) {
        if (!selectable) return;
        if (engine::EventSystem* events = engine::EventSystem::current())
            events->SetSelectedGameObject(&selectable->gameObject());
    }
};

}  // namespace game
