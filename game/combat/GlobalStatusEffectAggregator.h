#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/combat/StatusEffectAggregators.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/shell/foundation/Errors.h"

namespace game {

/// A target's status-effect registry: one aggregator per `StatusEffectType`, each made when the
/// first effect of its type arrives, sharing one pool of instances.
class IGlobalStatusEffectAggregator {
public:
    using Slots = std::array<std::unique_ptr<IStatusEffectAggregator>, StatusEffectTypeCount>;

    virtual ~IGlobalStatusEffectAggregator() = default;

    /// Adds each effect in order while the target is alive (empty entries are skipped).
    virtual void Add(std::span<const engine::Ref<StatusEffect>> statusEffects, engine::Object* context,
                     bool forceAdd, StatusEffectInstanceAddMode addMode) = 0;
    /// The instance, or null when the target is dead, when (without `forceAdd`) its blacklist
    /// holds the effect's type, or when it lacks the target interface of that type (logged).
    virtual StatusEffectInstance* Add(StatusEffect& statusEffect, engine::Object* context, bool forceAdd,
                                      StatusEffectInstanceAddMode addMode) = 0;
    /// Stops the instances of that effect from that source.
    virtual void Remove(const StatusEffect& statusEffect, const engine::Object* context) = 0;
    /// Stops every instance of every aggregator.
    virtual void Clear() = 0;
    virtual const Slots& GetStatusEffectAggregators() const = 0;
    /// The aggregator in the slot of `type`, or null while the slot is empty.
    virtual IStatusEffectAggregator* GetStatusEffectAggregator(StatusEffectType type) const = 0;
    /// The slot's aggregator as T; null for an empty slot, `InvalidCastError` when the slot
    /// holds an aggregator of another class.
    template <typename T>
    T* GetStatusEffectAggregator(StatusEffectType type) const {
        IStatusEffectAggregator* aggregator = GetStatusEffectAggregator(type);
        if (!aggregator) return nullptr;
        if (T* typed = dynamic_cast<T*>(aggregator)) return typed;
        throw InvalidCastError(std::string("The ") + ToString(type) + " aggregator is not a " +
                               engine::DemangledName(typeid(T)) + ".");
    }
    /// Updates the existing aggregators in slot order.
    virtual void Update() = 0;
};

/// The registry of one target of type `TTarget`, made by the target when it is created. The
/// target implements the target interface of every type it may receive; one that lacks it
/// refuses that type with a logged error.
template <typename TTarget>
class GlobalStatusEffectAggregator final : public IGlobalStatusEffectAggregator {
public:
    explicit GlobalStatusEffectAggregator(TTarget& target) : target(target) {}
    GlobalStatusEffectAggregator(const GlobalStatusEffectAggregator&) = delete;
    GlobalStatusEffectAggregator& operator=(const GlobalStatusEffectAggregator&) = delete;

    TTarget& target;

    void Add(std::span<const engine::Ref<StatusEffect>> statusEffects, engine::Object* context, bool forceAdd,
             StatusEffectInstanceAddMode addMode) override {
        if (!Target().isAlive()) return;
        for (const engine::Ref<StatusEffect>& effect : statusEffects)
            if (StatusEffect* e = effect.get()) Add(*e, context, forceAdd, addMode);
    }

    StatusEffectInstance* Add(StatusEffect& statusEffect, engine::Object* context, bool forceAdd,
                              StatusEffectInstanceAddMode addMode) override {
        const IStatusEffectTarget& t = Target();
        if (!t.isAlive()) return nullptr;
        const StatusEffectType type = statusEffect.statusEffectType();
        if (!forceAdd)
            if (const StatusEffectTypeSet* blacklist = t.statusEffectTypeBlacklist();
                blacklist && blacklist->contains(type))
                return nullptr;
        IStatusEffectAggregator* aggregator = SlotFor(type);
        if (!aggregator) {
            engine::Log::Error(std::string("The target cannot take the ") + ToString(type) + " effect '" +
                                   statusEffect.name + "': it lacks that effect's target interface.",
                               dynamic_cast<const engine::Object*>(&target));
            return nullptr;
        }
        return aggregator->Add(statusEffect, context, addMode);
    }

    void Remove(const StatusEffect& statusEffect, const engine::Object* context) override {
        if (IStatusEffectAggregator* a = GetStatusEffectAggregator(statusEffect.statusEffectType()))
            a->Remove(statusEffect, context);
    }

    void Clear() override {
        for (auto& a : _aggregators)
            if (a) a->Clear();
    }

    const Slots& GetStatusEffectAggregators() const override { return _aggregators; }

    IStatusEffectAggregator* GetStatusEffectAggregator(StatusEffectType type) const override {
        const int slot = static_cast<int>(type);
        if (slot < 0 || slot >= StatusEffectTypeCount)
            throw ArgumentOutOfRangeError("statusEffectType", slot);
        return _aggregators[static_cast<size_t>(slot)].get();
    }
    using IGlobalStatusEffectAggregator::GetStatusEffectAggregator;

    void Update() override {
        for (auto& a : _aggregators)
            if (a) a->Update();
    }

    size_t idleInstanceCount() const { return _statusEffectInstancePool.idleCount(); }
    size_t createdInstanceCount() const { return _statusEffectInstancePool.createdCount(); }

private:
    const IStatusEffectTarget& Target() const { return static_cast<const IStatusEffectTarget&>(target); }

    /// The slot's aggregator, made on first use bound to the target's interface for that type;
    /// null when the target lacks that interface.
    IStatusEffectAggregator* SlotFor(StatusEffectType type) {
        auto& slot = _aggregators.at(static_cast<size_t>(type));
        if (!slot) slot = Make(type);
        return slot.get();
    }

    std::unique_ptr<IStatusEffectAggregator> Make(StatusEffectType type) {
        switch (type) {
            case StatusEffectType::SlowMovement:
                return Make<StatusEffectAggregatorSlowMovement>();
            case StatusEffectType::Healing:
                return Make<StatusEffectAggregatorHealing>();
            case StatusEffectType::EnergyShield:
                return Make<StatusEffectAggregatorEnergyShield>();
            case StatusEffectType::Corrosion:
                return Make<StatusEffectAggregatorCorrosion>();
        }
        throw ArgumentOutOfRangeError("statusEffectType", static_cast<long long>(type));
    }
    template <typename TAggregator>
    std::unique_ptr<IStatusEffectAggregator> Make() {
        using Interface = std::remove_reference_t<decltype(std::declval<TAggregator&>().target)>;
        auto* typed = dynamic_cast<Interface*>(&target);
        if (!typed) return nullptr;
        return std::make_unique<TAggregator>(_statusEffectInstancePool, *typed);
    }

    Slots _aggregators;
    StatusEffectInstancePool _statusEffectInstancePool;
};

}  // namespace game
