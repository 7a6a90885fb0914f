#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/AbilityConfigBase.h"
#include "game/combat/Cooldown.h"
#include "game/combat/IAbility.h"

namespace game {

class AbilityGroup;

enum class AbilityType { Passive = 0, Instant = 1, Channeled = 2 };

/// `AbilityBase<>` is the base of every ability; `AbilityBase<TConfig>` adds its configuration
/// asset of type `TConfig`.
template <typename TConfig = void>
class AbilityBase;

/// An ability: switched on and off by a controller, acting on its own each frame while on,
/// gated by its own cooldown and by the global cooldown of the `AbilityGroup` above it. In
/// mode Alternate it is gated by its alternate cooldown instead.
///
/// Every ability must sit below a group. One that finds none logs an error naming its object
/// and disables itself; its queries then treat the global cooldown as idle.
template <>
class AbilityBase<void> : public engine::Behaviour, public virtual IAbility {
public:
    enum class AbilityMode { Main = 0, Alternate = 1 };
    friend void DescribeEnum(engine::EnumValues<AbilityMode>& e) {
        e.Value("Main", AbilityMode::Main).Value("Alternate", AbilityMode::Alternate);
    }

    static void Describe(engine::Fields<AbilityBase<void>>& f) { f.Base<engine::Behaviour>(); }

    AbilityMode abilityMode() const { return _abilityMode; }
    /// Who made the latest activation.
    ControllerType controllerType() const { return _controllerType; }
    bool isActive() const { return _isActive; }
    /// The nearest group on this object or an ancestor, inactive ones included; null when none.
    AbilityGroup* abilityGroup();
    /// The own cooldown, made on first use with `cooldownDuration`.
    Cooldown& cooldown();
    /// The alternate mode's cooldown, made on first use with `alternateCooldownDuration`.
    Cooldown& alternateCooldown();

    virtual float cooldownDuration() const = 0;
    virtual float alternateCooldownDuration() const = 0;
    bool HasAlternateAbility() const override { return false; }
    virtual AbilityType abilityType() const = 0;

    /// Alternate mode: the alternate cooldown. Main: the group's global cooldown when it ends
    /// strictly later than the own one, else the own one. Any other mode throws
    /// `IndexOutOfRangeError` "Unknown ability mode.".
    Cooldown& currentCooldown() final;
    bool isReady() final { return !currentCooldown().isRunning(); }
    bool alternateModeActive() const final { return _abilityMode == AbilityMode::Alternate; }
    void Activate(ControllerType controllerType) final;
    void Deactivate() final;
    void ZeroOutCooldowns() final;
    /// Stores the mode and restarts the global, the own and (with an alternate mode) the
    /// alternate cooldown.
    void RestartCooldown(AbilityMode abilityMode);

    /// The creation step: the group and the cooldowns. Subclasses extending it call it first.
    void OnCreate() override;
    /// The per-frame step: ticks the own cooldown. Subclasses extending it call it first.
    void OnFrame() override;

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnCooldownRestarted() {}

    /// For tests of broken content: a mode outside Main and Alternate.
    void SetAbilityModeUnchecked(AbilityMode mode) { _abilityMode = mode; }

private:
    engine::Ref<AbilityGroup> _abilityGroup;
    AbilityMode _abilityMode = AbilityMode::Main;
    std::optional<Cooldown> _cooldown;
    std::optional<Cooldown> _alternateCooldown;
    bool _isActive = false;
    ControllerType _controllerType = ControllerType::AI;
};

template <typename TConfig>
class AbilityBase : public AbilityBase<void> {
public:
    static void Describe(engine::Fields<AbilityBase<TConfig>>& f) {
        f.template Base<AbilityBase<void>>();
        f.Field("_config", &AbilityBase::_config);
    }

    engine::Ref<TConfig> _config;  ///< editor-set

    float cooldownDuration() const override { return _config ? _config->cooldown : 0.0f; }
    float alternateCooldownDuration() const override { return _config ? _config->alternateCooldown : 0.0f; }
    const AbilityConfigBase* config() const override { return _config.get(); }
    TConfig* configGeneric() const { return _config.get(); }
};

/// Acts again every time its cooldown allows, for as long as it stays active. With an
/// alternate mode the invocations alternate between Main and Alternate.
template <typename TConfig>
class InstantAbilityBase : public AbilityBase<TConfig> {
public:
    using AbilityMode = AbilityBase<>::AbilityMode;
    static void Describe(engine::Fields<InstantAbilityBase<TConfig>>& f) {
        f.template Base<AbilityBase<TConfig>>();
    }

    AbilityType abilityType() const override { return AbilityType::Instant; }
    void OnFrame() override {
        AbilityBase<>::OnFrame();
        if (this->isActive()) TryInvoke();
    }

    virtual void TryInvoke() {
        if (!CanInvoke()) return;
        Invoke();
        const bool toAlternate = this->HasAlternateAbility() && this->abilityMode() == AbilityMode::Main;
        this->RestartCooldown(toAlternate ? AbilityMode::Alternate : AbilityMode::Main);
    }
    virtual bool CanInvoke() { return this->isReady(); }
    virtual void Invoke() = 0;
};

/// Channels while held (or, with `_isToggle`, from one activation to the next). It restarts no
/// cooldown itself: only the group's global cooldown, restarted by its siblings, holds back
/// the start of a channel.
template <typename TConfig>
class ChanneledAbilityBase : public AbilityBase<TConfig> {
public:
    static void Describe(engine::Fields<ChanneledAbilityBase<TConfig>>& f) {
        f.template Base<AbilityBase<TConfig>>();
        f.Field("_isToggle", &ChanneledAbilityBase::_isToggle);
    }

    bool _isToggle = false;  ///< editor-set: activation toggles the channel instead of holding it

    bool isChanneling() const { return _isChanneling; }
    bool isToggle() const { return _isToggle; }
    AbilityType abilityType() const override { return AbilityType::Channeled; }

    void OnFrame() override {
        AbilityBase<>::OnFrame();
        if (!_isToggle) {
            if (this->isActive() && !_isChanneling)
                TryStartChanneling();
            else if (!this->isActive() && _isChanneling)
                TryStopChanneling();
        }
        TryChannel();
    }

    virtual bool CanStartChanneling() { return this->isReady() && !_isChanneling; }
    virtual void StartChanneling() { _isChanneling = true; }
    virtual void TryStartChanneling() {
        if (CanStartChanneling()) StartChanneling();
    }
    virtual bool CanChannel() { return _isChanneling; }
    virtual void Channel() = 0;
    virtual bool CanStopChanneling() { return _isChanneling; }
    virtual void StopChanneling() { _isChanneling = false; }
    virtual void TryStopChanneling() {
        if (CanStopChanneling()) StopChanneling();
    }
    void TryChannel() {
        if (CanChannel()) Channel();
    }

protected:
    void OnActivate() override {
        if (!_isChanneling)
            TryStartChanneling();
        else if (_isToggle)
            TryStopChanneling();
    }

private:
    bool _isChanneling = false;
};

/// Toggles something on each activation that finds it ready, then restarts its cooldowns.
template <typename TConfig>
class PassiveAbilityBase : public AbilityBase<TConfig> {
public:
    using AbilityMode = AbilityBase<>::AbilityMode;
    static void Describe(engine::Fields<PassiveAbilityBase<TConfig>>& f) {
        f.template Base<AbilityBase<TConfig>>();
    }

    AbilityType abilityType() const override { return AbilityType::Passive; }
    bool HasAlternateAbility() const final { return false; }

    virtual void TryToggle() {
        if (!CanToggle()) return;
        Toggle();
        this->RestartCooldown(AbilityMode::Main);
    }
    virtual bool CanToggle() { return this->isReady(); }
    virtual void Toggle() = 0;

protected:
    void OnActivate() override { TryToggle(); }
};

}  // namespace game
