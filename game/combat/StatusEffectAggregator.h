#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/StatusEffect.h"
#include "game/combat/StatusEffectInstance.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/hud/StatusEffectIcon.h"

namespace game {

/// The instances of one kind of effect on one target, combined once per frame into one value.
class IStatusEffectAggregator {
public:
    virtual ~IStatusEffectAggregator() = default;

    virtual StatusEffectType statusEffectType() const = 0;
    /// In the order added; ended ones stay until the next `Update`.
    virtual const std::vector<StatusEffectInstance*>& statusEffectInstances() const = 0;
    /// The icon the interface shows for this effect; stored for the interface, never read here.
    virtual StatusEffectIcon* statusEffectIcon() const = 0;
    virtual void SetStatusEffectIcon(StatusEffectIcon* icon) = 0;
    virtual StatusEffectInstance* Add(StatusEffect& statusEffect, engine::Object* context,
                                      StatusEffectInstanceAddMode addMode) = 0;
    /// Stops every instance of that effect from that source; they leave at the next `Update`.
    virtual void Remove(const StatusEffect& statusEffect, const engine::Object* context) = 0;
    /// Stops every instance.
    virtual void Clear() = 0;
    /// Drops ended instances into the pool, combines the live ones and applies the result.
    virtual void Update() = 0;
};

/// The shared walk of the four aggregators: `TStatusEffect` is the effect class, `TTarget` the
/// target interface the aggregator acts on.
template <typename TStatusEffect, typename TTarget>
class StatusEffectAggregator : public IStatusEffectAggregator {
public:
    StatusEffectAggregator(StatusEffectInstancePool& pool, TTarget& target)
        : _statusEffectInstancePool(pool), target(target) {
        _statusEffectInstances.reserve(3);
    }

    const std::vector<StatusEffectInstance*>& statusEffectInstances() const override {
        return _statusEffectInstances;
    }
    StatusEffectIcon* statusEffectIcon() const override { return _statusEffectIcon.get(); }
    void SetStatusEffectIcon(StatusEffectIcon* icon) override { _statusEffectIcon = icon; }

    StatusEffectInstance* Add(StatusEffect& statusEffect, engine::Object* context,
                              StatusEffectInstanceAddMode addMode) override {
        if (!dynamic_cast<TStatusEffect*>(&statusEffect))
            throw InvalidCastError("Status effect '" + statusEffect.name + "' is not a " +
                                   ToString(statusEffectType()) + " effect.");
        if (addMode != StatusEffectInstanceAddMode::MultiStack)
            for (StatusEffectInstance* instance : _statusEffectInstances) {
                if (!instance->CompareContext(statusEffect, context)) continue;
                // An ended instance is restarted even when kept: left as it is, the next update
                // would drop it and the effect just re-added would vanish.
                if (addMode == StatusEffectInstanceAddMode::SingleReplace || !instance->isAlive()) {
                    instance->SetStatusEffect(statusEffect, context);
                    instance->Start();
                }
                return instance;
            }
        StatusEffectInstance& instance = _statusEffectInstancePool.Take();
        instance.SetStatusEffect(statusEffect, context);
        _statusEffectInstances.push_back(&instance);
        instance.Start();
        return &instance;
    }

    void Remove(const StatusEffect& statusEffect, const engine::Object* context) override {
        for (StatusEffectInstance* instance : _statusEffectInstances)
            if (instance->CompareContext(statusEffect, context)) instance->Stop();
    }

    void Clear() override {
        for (StatusEffectInstance* instance : _statusEffectInstances) instance->Stop();
    }

    void Update() override {
        Restart();
        for (size_t i = 0; i < _statusEffectInstances.size();) {
            StatusEffectInstance* instance = _statusEffectInstances[i];
            if (instance->isAlive()) {
                Aggregate(*instance, static_cast<const TStatusEffect&>(*instance->statusEffect()));
                ++i;
            } else {
                _statusEffectInstances.erase(_statusEffectInstances.begin() + static_cast<std::ptrdiff_t>(i));
                _statusEffectInstancePool.Return(*instance);
            }
        }
        Evaluate();
    }

protected:
    /// Resets the combined values before the walk.
    virtual void Restart() = 0;
    /// Folds one live instance into the combined values.
    virtual void Aggregate(const StatusEffectInstance& instance, const TStatusEffect& statusEffect) = 0;
    /// Applies the combined values to the target.
    virtual void Evaluate() = 0;

    StatusEffectInstancePool& _statusEffectInstancePool;

public:
    TTarget& target;

private:
    std::vector<StatusEffectInstance*> _statusEffectInstances;
    engine::Ref<StatusEffectIcon> _statusEffectIcon;
};

}  // namespace game
