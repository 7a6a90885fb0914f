#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/hud/AbilityUI.h"

namespace game {

/// A pressable ability of the gunner display: pointer down activates the bound ability as
/// player-controlled, pointer up deactivates it; it never fires anything itself. Presses count
/// whatever the button's look: only the usable value (the override while overridden, else the
/// plain `interactable`) refuses them. With `disableOnCooldown` the button also looks
/// non-interactable while the cooldown runs.
class AbilityButton final : public AbilityImage {
public:
    static void Describe(engine::Fields<AbilityButton>& f) {
        f.Base<AbilityImage>();
        f.Field("disableOnCooldown", &AbilityButton::disableOnCooldown);
    }
    bool disableOnCooldown = false;

    engine::Button* button();
    bool interactable() const { return _interactable; }
    /// Stores the value, recomputes the look and, when false, deactivates the ability.
    void SetInteractable(bool value);
    bool interactableOverride() const { return _interactableOverride; }
    void SetInteractableOverride(bool value);
    bool isInteractableOverriden = false;
    /// The value presses are judged by.
    bool usable() const { return isInteractableOverriden ? _interactableOverride : _interactable; }

    /// Activates the ability (as the player's) when usable; the cooldown is not consulted.
    void Activate();
    void Deactivate();

    void OnDisable() override;

protected:
    void OnCreated() override;
    void Step() override;
    void OnAbilityChanged(IAbility* oldValue, IAbility* newValue) override;

private:
    void RefreshInteractable();

    engine::Ref<engine::Button> _button;
    bool _interactable = false;
    bool _interactableOverride = false;
};

}  // namespace game
