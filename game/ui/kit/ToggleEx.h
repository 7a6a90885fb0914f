#pragma once

#include "engine/serialize/Fields.h"
#include "engine/ui/Toggle.h"

namespace game {

/// A toggle whose state colour goes to its on-graphic while on and to its backdrop (the target
/// graphic) while off, the other one shown white. The Selected state (focus) shows the
/// highlighted colour. Transitions other than a colour tint or none are not built: the first
/// state change throws `NotImplementedError`.
class ToggleEx : public engine::Toggle {
public:
    static void Describe(engine::Fields<ToggleEx>& f) { f.Base<engine::Toggle>(); }

    void OnCreate() override;
    void OnValueChanged(bool value);
    void StartColorTween(const engine::Color& color, bool instant);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace game
