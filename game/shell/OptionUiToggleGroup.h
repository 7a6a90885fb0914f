#pragma once

#include "engine/ui/Toggle.h"
#include "game/shell/OptionUiBase.h"

namespace game {

/// The label of a toggle group: refreshed when one of its toggles turns on. With
/// `_swapFirstWithLast` the first and last toggles change places (positions and child order)
/// once hooked.
class OptionUiToggleGroup : public OptionUiBase<engine::ToggleGroup> {
public:
    static void Describe(engine::Fields<OptionUiToggleGroup>& f) {
        f.Base<OptionUiBase<engine::ToggleGroup>>();
        f.Field("_swapFirstWithLast", &OptionUiToggleGroup::_swapFirstWithLast);
    }

protected:
    void HookUiControlValueChanged(engine::ToggleGroup& uiControl) override;

private:
    bool _swapFirstWithLast = false;
};

}  // namespace game
