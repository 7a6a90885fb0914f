#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/StatusEffect.h"

namespace game {

/// One application of an effect to a target, reused through its registry's pool. The source
/// (`context`) is any object: an explosion, an area, a field, a module or a context asset.
/// Effect and source are told apart by instance id, which no later object reuses, so a pooled
/// or destroyed source is never mistaken for a new one made at the same address.
class StatusEffectInstance {
public:
    StatusEffect* statusEffect() const { return _statusEffect.get(); }
    /// The source, or null when none was given or it has been destroyed since.
    engine::Object* context() const { return _context.get(); }
    /// Game time of `Start`; -1 until started.
    float startTime() const { return _startTime; }
    bool isStopped() const { return _isStopped; }
    /// False when stopped (or the effect asset is gone); true without a time limit; otherwise
    /// while the duration has not yet passed in game time.
    bool isAlive() const;

    /// Resets the instance for an effect and source: not started, not stopped.
    void SetStatusEffect(StatusEffect& statusEffect, engine::Object* context);
    void Start();
    void Stop() { _isStopped = true; }
    /// Same effect asset and same source.
    bool CompareContext(const StatusEffect& statusEffect, const engine::Object* context) const;

private:
    static int64_t IdOf(const engine::Object* object) { return object ? object->GetInstanceID() : 0; }

    engine::Ref<StatusEffect> _statusEffect;
    int64_t _statusEffectId = 0;
    engine::Ref<engine::Object> _context;
    int64_t _contextId = 0;
    float _startTime = -1.0f;
    bool _isStopped = false;
};

/// A registry's idle instances, shared by its aggregators. It owns every instance it ever
/// made; an aggregator takes one for an add and hands it back when it ends.
class StatusEffectInstancePool {
public:
    StatusEffectInstancePool() { _idle.reserve(10); }
    StatusEffectInstancePool(const StatusEffectInstancePool&) = delete;
    StatusEffectInstancePool& operator=(const StatusEffectInstancePool&) = delete;

    /// An idle instance, or a new one when none is idle.
    StatusEffectInstance& Take();
    void Return(StatusEffectInstance& instance) { _idle.push_back(&instance); }
    size_t idleCount() const { return _idle.size(); }
    size_t createdCount() const { return _all.size(); }

private:
    std::vector<std::unique_ptr<StatusEffectInstance>> _all;
    std::vector<StatusEffectInstance*> _idle;
};

}  // namespace game
