/*
 * Turns pointer presses into activation of the bound ability and keeps the button's look in step.
 * Pointer down and up reach Activate and Deactivate through an event trigger, while
 * RefreshInteractable recomputes the look on every step and after each change of the flags.
 */
#include "game/ui/hud/AbilityButton.h"

namespace game {

engine::Button* AbilityButton::button() {
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    return _button.get();
}

void AbilityButton::OnCreated() {
    AbilityImage::OnCreated();
    button();
    auto* trigger = gameObject().GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject().AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [this](engine::BaseEventData&) { Activate(); });
    trigger->AddListener(engine::EventTriggerType::PointerUp,
                         [this](engine::BaseEventData&) { Deactivate(); });
}

void AbilityButton::SetInteractable(bool value) {
    _interactable = value;
    RefreshInteractable();
    // The flag is cleared first, then an ability still held down is stopped.
    if (!value) Deactivate();
}

void AbilityButton::SetInteractableOverride(bool value) {
    _interactableOverride = value;
    RefreshInteractable();
    if (!value) Deactivate();
}

void AbilityButton::RefreshInteractable() {
    engine::Button* b = button();
    if (!b) return;
    bool value = usable();
    // Affects the look alone; Activate does not ask for readiness.
    if (disableOnCooldown)
        if (IAbility* a = ability()) value = value && a->isReady();
    b->interactable = value;
}

void AbilityButton::Activate() {
    if (!usable()) return;
    if (IAbility* a = ability()) a->Activate(ControllerType::Player);
}

void AbilityButton::Deactivate() {
    // Not tied to usable(), so a release still gets through after the button was refused.
    if (IAbility* a = ability()) a->Deactivate();
}

void AbilityButton::Step() {
    AbilityImage::Step();
    RefreshInteractable();
}

void AbilityButton::OnDisable() {
    Deactivate();
}

void AbilityButton::OnAbilityChanged(IAbility* oldValue, IAbility* newValue) {
    // The old ability would otherwise miss its pointer up; binding the same one again leaves it
    // running.
    if (oldValue && oldValue != newValue) oldValue->Deactivate();
}

}  // namespace game
