/*
 * Keeps a hit counter, turns it into a multiplier after every change, and lets the frame update
 * copy that multiplier to the label and the renderer's visibility.
 */
#include "game/missions/ComboUpdater.h"

#include <string>

namespace game {

void ComboUpdater::OnStart() {
    _meshRenderer = gameObject().GetComponent<engine::Renderer>();
    _label = gameObject().GetComponent<engine::TextLabel>();
}

void ComboUpdater::OnFrame() {
    const int multiplier = comboMultiplier();
    if (engine::Renderer* renderer = _meshRenderer.get()) renderer->SetEnabled(multiplier > 1);
    // Written only when it changes: the text stays put frame after frame.
    if (engine::TextLabel* label = _label.get(); label && multiplier != _shownMultiplier) {
        label->SetText("Combo " + std::to_string(multiplier) + "x");
        _shownMultiplier = multiplier;
    }
}

void ComboUpdater::Reset() {
    _counter = 0;
    _comboMultiplierIndex.reset();
    Recompute();
}

void ComboUpdater::Increment() {
    ++_counter;
    Recompute();
}

void ComboUpdater::Decrement() {
    if (_counter > 0) --_counter;
    Recompute();
}

void ComboUpdater::Recompute() {
    // Clearing first lets the multiplier fall again after a decrement. The last entry reached
    // wins, so the table must ascend: 7 hits pass 3 and 6, leaving index 1 and multiplier 3.
    _comboMultiplierIndex.reset();
    for (int i = 0; i < static_cast<int>(ComboTable.size()); ++i)
        if (_counter >= ComboTable[static_cast<size_t>(i)]) _comboMultiplierIndex = i;
}

}  // namespace game
