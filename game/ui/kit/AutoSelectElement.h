#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Selectable.h"

namespace game {

class FadeInOut;

/// Gives gamepad focus to the control beside it whenever it is enabled (remembering what had
/// focus), and gives focus back to that control when it is disabled. Focus is forced onto a
/// control that is momentarily not interactable (a panel still fading in): its own flag and
/// its panel's group flag are switched on for the select and back afterwards.
class AutoSelectElement : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoSelectElement>& f) { f.Base<engine::Behaviour>(); }

    /// The selectable beside it (looked up again when missing).
    engine::Selectable* selectable();
    /// Forces focus onto the control (nothing without one).
    void Select();

    /// Selects `selectable` with its select notice, forcing it when it is not interactable;
    /// `fade` is the panel whose group is forced too (none: the nearest above the control).
    static void ForceSelectSelectable(engine::Selectable* selectable, FadeInOut* fade);
    /// The same with the nearest panel fade above the control; nothing for none.
    static void ForceSelectSelectable(engine::Selectable* selectable);

    engine::GameObject* previousSelectedElement() const { return _previousSelectedElement.get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    engine::Ref<engine::GameObject> _previousSelectedElement;
    engine::Ref<engine::Selectable> _selectable;
    engine::Ref<FadeInOut> _fadeInOut;
};

}  // namespace game
