/*
 * Keeps an ability's on/off state, its mode and its cooldowns, and picks the cooldown that gates
 * it. Cooldowns and the group are resolved on first use, so the accessors also work before
 * OnCreate has run.
 */
#include "game/combat/AbilityBase.h"

#include "game/combat/AbilityGroup.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/Extensions.h"

namespace game {

AbilityGroup* AbilityBase<void>::abilityGroup() {
    // A failed search is not remembered, so each later call looks again.
    if (!_abilityGroup) _abilityGroup = Extensions::GetComponentInParent<AbilityGroup>(*this, true);
    return _abilityGroup.get();
}

Cooldown& AbilityBase<void>::cooldown() {
    // The duration is read once, here; it comes from a virtual method and so cannot be fetched in
    // the base constructor.
    if (!_cooldown) _cooldown.emplace(cooldownDuration());
    return *_cooldown;
}

Cooldown& AbilityBase<void>::alternateCooldown() {
    if (!_alternateCooldown) _alternateCooldown.emplace(alternateCooldownDuration());
    return *_alternateCooldown;
}

Cooldown& AbilityBase<void>::currentCooldown() {
    switch (_abilityMode) {
        case AbilityMode::Alternate:
            return alternateCooldown();
        case AbilityMode::Main: {
            Cooldown& own = cooldown();
            if (AbilityGroup* group = abilityGroup()) {
                Cooldown& global = group->globalCooldown();
                // With the global cooldown ending at 6 and the own one at 5 the global one gates;
                // at 5 and 5 the own one does.
                if (global.endTime() > own.endTime()) return global;
            }
            return own;
        }
    }
    throw IndexOutOfRangeError("Unknown ability mode.");
}

void AbilityBase<void>::Activate(ControllerType controllerType) {
    if (_isActive) return;
    _controllerType = controllerType;
    // Set before the hook, so OnActivate already sees the ability as active. Repeated calls while
    // active change nothing, not even the controller type.
    _isActive = true;
    OnActivate();
}

void AbilityBase<void>::Deactivate() {
    if (!_isActive) return;
    _isActive = false;
    OnDeactivate();
}

void AbilityBase<void>::ZeroOutCooldowns() {
    if (AbilityGroup* group = abilityGroup()) group->globalCooldown().ZeroOut();
    cooldown().ZeroOut();
    if (HasAlternateAbility()) alternateCooldown().ZeroOut();
}

void AbilityBase<void>::RestartCooldown(AbilityMode abilityMode) {
    // The mode is stored first, so OnCooldownRestarted sees the new mode along with restarted
    // cooldowns.
    _abilityMode = abilityMode;
    if (AbilityGroup* group = abilityGroup()) group->globalCooldown().Restart();
    cooldown().Restart();
    if (HasAlternateAbility()) alternateCooldown().Restart();
    OnCooldownRestarted();
}

void AbilityBase<void>::OnCreate() {
    cooldown();
    if (HasAlternateAbility()) alternateCooldown();
    if (!config()) {
        engine::Log::Error("Ability '_config' is not set.", &gameObject());
        SetEnabled(false);
        // Returning here means a missing configuration is reported alone, without the group check.
        return;
    }
    if (!abilityGroup()) {
        engine::Log::Error(
            "Ability on '" + gameObject().name + "' has no AbilityGroup on its object or an ancestor.",
            &gameObject());
        SetEnabled(false);
    }
}

void AbilityBase<void>::OnFrame() {
    cooldown().Update();
}

}  // namespace game
