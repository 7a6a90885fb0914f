/*
 * Routes each state colour to one of the toggle's two graphics, chosen by whether it is on. Both
 * selection changes and value changes end in DoStateTransition, which picks the colour and hands
 * it to StartColorTween. A value change needs its own transition because it swaps which graphic
 * carries the tint.
 */
#include "game/ui/kit/ToggleEx.h"

#include "engine/core/GameObject.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void ToggleEx::OnCreate() {
    Toggle::OnCreate();
    engine::Ref<ToggleEx> self(this);
    onValueChanged.AddListener([self](bool v) {
        if (self) self->OnValueChanged(v);
    });
}

void ToggleEx::OnValueChanged(bool) {
    SelectionState state = currentSelectionState();
    // An active toggle that cannot be interacted with takes the disabled colour whatever selection
    // state was reported.
    if (isActiveAndEnabled() && !IsInteractable()) state = SelectionState::Disabled;
    DoStateTransition(state, true);
}

void ToggleEx::DoStateTransition(SelectionState state, bool instant) {
    const engine::Color c = StateColor(state);  // focus shows as a highlight, never black
    if (!gameObject().activeInHierarchy()) return;
    switch (transition) {
        case Transition::ColorTint:
            StartColorTween(c * colors.colorMultiplier, instant);
            break;
        case Transition::SpriteSwap:
        case Transition::Animation:
            throw NotImplementedError("ToggleEx shows its states by colour tint only");
        case Transition::None:
            break;
    }
}

void ToggleEx::StartColorTween(const engine::Color& color, bool instant) {
    engine::Graphic* backdrop = targetGraphic.get();
    // Without a backdrop nothing is tinted, not even the on-graphic.
    if (!backdrop) return;
    engine::Graphic* mark = graphic.get();
    const float duration = instant ? 0.0f : colors.fadeDuration;
    engine::Graphic* tinted = isOn() ? mark : backdrop;
    engine::Graphic* white = isOn() ? backdrop : mark;
    // The untinted graphic turns white at once even in a gradual transition, so no tint lingers
    // from before the switch.
    if (white) white->CrossFadeColor(engine::Color::white, 0.0f, true, true);
    if (tinted) tinted->CrossFadeColor(color, duration, true, true);
}

}  // namespace game
