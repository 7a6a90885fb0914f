/*
 * Tracks the lifetime of one applied effect and recycles ended instances, so that repeated adds
 * need few allocations.
 */
#include "game/combat/StatusEffectInstance.h"

#include "engine/time/Time.h"

namespace game {

bool StatusEffectInstance::isAlive() const {
    if (_isStopped) return false;
    const StatusEffect* effect = _statusEffect.get();
    if (!effect) return false;
    if (!effect->hasTimeLimit()) return true;
    // The end is inclusive: 3 seconds started at 10 still live at exactly 13.
    return effect->duration() >= engine::Time::time() - _startTime;
}

void StatusEffectInstance::SetStatusEffect(StatusEffect& statusEffect, engine::Object* context) {
    _statusEffect = &statusEffect;
    _statusEffectId = statusEffect.GetInstanceID();
    _context = context;
    _contextId = IdOf(context);
    // Start must follow: counted from -1, a 3 second effect would already be over at time 5.
    _startTime = -1.0f;
    _isStopped = false;
}

void StatusEffectInstance::Start() {
    _startTime = engine::Time::time();
}

bool StatusEffectInstance::CompareContext(const StatusEffect& statusEffect,
                                          const engine::Object* context) const {
    // A missing source has id 0, so two adds without one match.
    return _statusEffectId == statusEffect.GetInstanceID() && _contextId == IdOf(context);
}

StatusEffectInstance& StatusEffectInstancePool::Take() {
    if (!_idle.empty()) {
        StatusEffectInstance* instance = _idle.back();
        _idle.pop_back();
        return *instance;
    }
    _all.push_back(std::make_unique<StatusEffectInstance>());
    return *_all.back();
}

}  // namespace game
