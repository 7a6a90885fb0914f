/*
 * Subscribes a label to the toggles of its group and can swap the outer two.
 */
#include "game/shell/OptionUiToggleGroup.h"

#include "engine/ui/RectTransform.h"

namespace game {

void OptionUiToggleGroup::HookUiControlValueChanged(engine::ToggleGroup& uiControl) {
    std::vector<engine::Toggle*> toggles =
        uiControl.gameObject().GetComponentsInChildren<engine::Toggle>(true);
    for (engine::Toggle* toggle : toggles)
        toggle->onValueChanged.AddListener([this](bool on) {
            // Changing the choice turns one toggle off and another on; reacting to "on" alone
            // refreshes once.
            if (on) OnUiControlValueChanged();
        });
    if (!_swapFirstWithLast || toggles.size() < 2) return;
    engine::Transform& first = toggles.front()->transform();
    engine::Transform& last = toggles.back()->transform();
    auto* firstRect = first.gameObject().GetComponent<engine::RectTransform>();
    auto* lastRect = last.gameObject().GetComponent<engine::RectTransform>();
    if (firstRect && lastRect) std::swap(firstRect->anchoredPosition, lastRect->anchoredPosition);
    // Both indices are read before either move, since moving one child shifts others: with A, B,
    // C, moving A last already puts C at 1.
    const int firstIndex = first.GetSiblingIndex();
    const int lastIndex = last.GetSiblingIndex();
    first.SetSiblingIndex(lastIndex);
    last.SetSiblingIndex(firstIndex);
}

}  // namespace game
