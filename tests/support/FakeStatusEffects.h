/*
 * Stands in for the status-effect system behind its interfaces: the target owns a registry, and
 * the registry owns one aggregator per type. A test picks an aggregator with Slot and switches it
 * with SetActive; code under test then sees the change through the getters. The interface's own
 * Add, Remove, Clear and Update do nothing, so the state changes by hand alone.
 */
#pragma once

// A status-effect target whose effects a test or benchmark switches on and off by hand: one
// aggregator per effect type, made up front, each holding an instance or none (the health bars
// only ask whether there are any). Allocates nothing once made.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "game/combat/GlobalStatusEffectAggregator.h"

namespace test {

class FakeStatusEffectAggregator final : public game::IStatusEffectAggregator {
public:
    // Room for the one entry is reserved here, so the first switch-on does not allocate either.
    explicit FakeStatusEffectAggregator(game::StatusEffectType type) : _type(type) { _instances.reserve(1); }
    void SetActive(bool active) {
        // The entry is a null pointer, so readers may test the list for emptiness but must not
        // follow what it holds. Switching on twice still leaves one entry.
        if (active && _instances.empty()) _instances.push_back(nullptr);
        // clear keeps the capacity, so switching on again reuses the reserved room.
        if (!active) _instances.clear();
    }
    game::StatusEffectType statusEffectType() const override { return _type; }
    const std::vector<game::StatusEffectInstance*>& statusEffectInstances() const override {
        return _instances;
    }
    game::StatusEffectIcon* statusEffectIcon() const override { return _icon.get(); }
    void SetStatusEffectIcon(game::StatusEffectIcon* icon) override { _icon = icon; }
    // Reports that no instance was made and leaves the list alone, even while the effect is
    // active.
    game::StatusEffectInstance* Add(game::StatusEffect&, engine::Object*,
                                    game::StatusEffectInstanceAddMode) override {
        return nullptr;
    }
    void Remove(const game::StatusEffect&, const engine::Object*) override {}
    void Clear() override {}
    void Update() override {}

private:
    game::StatusEffectType _type;
    std::vector<game::StatusEffectInstance*> _instances;
    engine::Ref<game::StatusEffectIcon> _icon;
};

class FakeStatusEffectRegistry final : public game::IGlobalStatusEffectAggregator {
public:
    FakeStatusEffectRegistry() {
        // Slots are indexed by the enum's value, so the types must run from 0 to
        // StatusEffectTypeCount - 1 without gaps.
        for (int i = 0; i < game::StatusEffectTypeCount; ++i)
            _slots[static_cast<size_t>(i)] =
                std::make_unique<FakeStatusEffectAggregator>(static_cast<game::StatusEffectType>(i));
    }
    FakeStatusEffectAggregator& Slot(game::StatusEffectType type) {
        // The downcast holds because the constructor fills the slots with this one class. The type
        // must be a real one, as the index goes unchecked.
        return static_cast<FakeStatusEffectAggregator&>(*_slots[static_cast<size_t>(type)]);
    }
    void Add(std::span<const engine::Ref<game::StatusEffect>>, engine::Object*, bool,
             game::StatusEffectInstanceAddMode) override {}
    game::StatusEffectInstance* Add(game::StatusEffect&, engine::Object*, bool,
                                    game::StatusEffectInstanceAddMode) override {
        return nullptr;
    }
    void Remove(const game::StatusEffect&, const engine::Object*) override {}
    void Clear() override {}
    const Slots& GetStatusEffectAggregators() const override { return _slots; }
    game::IStatusEffectAggregator* GetStatusEffectAggregator(game::StatusEffectType type) const override {
        return _slots[static_cast<size_t>(type)].get();
    }
    void Update() override {}

private:
    // Filled once by the constructor and not replaced after, so references from Slot stay valid as
    // long as the registry lives.
    Slots _slots;
};

/// The target itself, a component (register it by name where a template names it).
class FakeAffected : public engine::Behaviour, public game::IStatusEffectTarget {
public:
    static void Describe(engine::Fields<FakeAffected>& f) { f.Base<engine::Behaviour>(); }
    FakeStatusEffectRegistry registry;
    bool isAlive() const override { return true; }
    game::IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const override {
        // The interface hands out a mutable registry from a const method, so the const added by
        // this method is cast away again.
        return const_cast<FakeStatusEffectRegistry*>(&registry);
    }
    const game::StatusEffectTypeSet* statusEffectTypeBlacklist() const override { return nullptr; }
};

}  // namespace test
