#pragma once

#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/combat/GunType.h"
#include "game/combat/StatusEffectTargets.h"

namespace game {

class EnemyBase;

/// One change of a health, copied on every call.
struct HealthOffsetInfo {
    /// The player's gun whose shot caused the change; empty for everything else.
    std::optional<GunType> gun;
    /// The enemy that caused the change (its explosion damaging an objective), else null.
    EnemyBase* enemy = nullptr;
    /// Signed for `Increase` (positive heals); `Decrease` and `DecreaseDirectly` take the
    /// damage as a positive amount.
    float value = 0.0f;
};

/// Raised with the change as requested (after any shield), not the part that was applied.
class OnHealthChangedEvent : public engine::PersistentEvent<HealthOffsetInfo> {};

/// The one damage and heal model of everything damageable: a health clamped to 0..maxHealth,
/// an alive flag that never comes back, an optional hook that may veto a change, energy-shield
/// reduction of damage, a change event and the kill count per player gun. Death raises no
/// event of its own: owners read `isAlive` every frame.
///
/// Amounts that are not finite are dropped, and damage calls never heal: a negative damage
/// changes nothing.
class Health : public engine::Behaviour {
public:
    using ValidateOffsetFunc = std::function<bool(Health&, const HealthOffsetInfo&)>;

    static void Describe(engine::Fields<Health>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_onCurrentHealthChanged", &Health::_onCurrentHealthChanged);
        f.Field("maxHealth", &Health::maxHealth).Min(0.0);
    }

    // Editor-set.
    OnHealthChangedEvent _onCurrentHealthChanged;
    float maxHealth = 100.0f;

    /// The nearest health on an ancestor, inactive ones included; null when none carries one.
    Health* mainHealthComponent() const { return _mainHealthComponent.get(); }
    bool isMainHealthComponent() const { return !_mainHealthComponent; }
    float currentHealth() const { return _currentHealth; }
    bool isAlive() const { return _isAlive; }
    OnHealthChangedEvent& onCurrentHealthChanged() { return _onCurrentHealthChanged; }

    /// Heals by `value` (signed).
    void Increase(const HealthOffsetInfo& info);
    /// Damage: `value` less the share the energy shields above deflect.
    void Decrease(const HealthOffsetInfo& info);
    /// Damage that ignores energy shields.
    void DecreaseDirectly(const HealthOffsetInfo& info);
    /// Takes currentHealth + 1, no gun, no enemy; the hook still decides.
    void Kill();
    /// Removes the hook for good, then kills.
    void KillForced();
    /// Installs the hook (null removes it). Installing one while another is set throws
    /// `InvalidOperationError` and keeps the first.
    void SetValidateOffsetFunc(ValidateOffsetFunc validateOffsetFunc);

    void OnCreate() override;
    void OnParentChanged() override;

private:
    void Offset(const HealthOffsetInfo& info);
    void FindLookups(bool includeInactive);

    engine::Ref<Health> _mainHealthComponent;
    engine::Ref<IStatusEffectEnergyShieldTarget> _statusEffectEnergyShieldTarget;
    float _currentHealth = 0.0f;
    bool _isAlive = false;
    ValidateOffsetFunc _validateOffsetFunc;
};

}  // namespace game
