#pragma once

#include "game/combat/StatusEffectAggregator.h"
#include "game/combat/StatusEffectTargets.h"

namespace game {

/// Slowing: percentages add up (unbounded; users clamp them). Each update brakes the target
/// towards its speed cap, also when no slow is live any more.
class StatusEffectAggregatorSlowMovement final
    : public StatusEffectAggregator<StatusEffectSlowMovement, IStatusEffectSlowMovementTarget> {
public:
    using StatusEffectAggregator::StatusEffectAggregator;
    StatusEffectType statusEffectType() const override { return StatusEffectType::SlowMovement; }

    float aggregatedPercentage = 0.0f;
    /// The part of `aggregatedPercentage` from effects without a time limit.
    float aggregatedPercentagePermanent = 0.0f;

protected:
    void Restart() override;
    void Aggregate(const StatusEffectInstance& instance,
                   const StatusEffectSlowMovement& statusEffect) override;
    /// Brakes the stepper's velocity towards initialSpeed × (1 − clamp01(percentage)) by at most
    /// frozenDeceleration × initialSpeed per second of game time; nothing without an agent or
    /// without the mission's shared enemy configuration.
    void Evaluate() override;
};

/// Healing and corrosion: the largest live rate.
template <typename TStatusEffect, typename TTarget>
class StatusEffectAggregatorRate : public StatusEffectAggregator<TStatusEffect, TTarget> {
public:
    using StatusEffectAggregator<TStatusEffect, TTarget>::StatusEffectAggregator;
    float aggregatedRate() const { return _aggregatedRate; }

protected:
    void Restart() override { _aggregatedRate = 0.0f; }
    void Aggregate(const StatusEffectInstance&, const TStatusEffect& statusEffect) override {
        if (statusEffect.rate() > _aggregatedRate) _aggregatedRate = statusEffect.rate();
    }

    float _aggregatedRate = 0.0f;
};

/// Healing: the largest live rate, given to every health component of the target.
class StatusEffectAggregatorHealing final
    : public StatusEffectAggregatorRate<StatusEffectHealing, IStatusEffectHealingTarget> {
public:
    using StatusEffectAggregatorRate::StatusEffectAggregatorRate;
    StatusEffectType statusEffectType() const override { return StatusEffectType::Healing; }

protected:
    void Evaluate() override;
};

/// Energy shields: the largest live deflection, read by `Health::Decrease`.
class StatusEffectAggregatorEnergyShield final
    : public StatusEffectAggregator<StatusEffectEnergyShield, IStatusEffectEnergyShieldTarget> {
public:
    using StatusEffectAggregator::StatusEffectAggregator;
    StatusEffectType statusEffectType() const override { return StatusEffectType::EnergyShield; }

    float aggregatedDamageDeflection = 0.0f;

protected:
    void Restart() override { aggregatedDamageDeflection = 0.0f; }
    void Aggregate(const StatusEffectInstance& instance,
                   const StatusEffectEnergyShield& statusEffect) override;
    void Evaluate() override {}
};

/// Corrosion: the largest live rate, dealt to every health component of the target through
/// `Health::Decrease`, so shields reduce it.
class StatusEffectAggregatorCorrosion final
    : public StatusEffectAggregatorRate<StatusEffectCorrosion, IStatusEffectCorrosionTarget> {
public:
    using StatusEffectAggregatorRate::StatusEffectAggregatorRate;
    StatusEffectType statusEffectType() const override { return StatusEffectType::Corrosion; }

protected:
    void Evaluate() override;
};

}  // namespace game
