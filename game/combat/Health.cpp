#include "game/combat/Health.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/Extensions.h"
#include "game/shell/foundation/MathHelper.h"

namespace game {

void Health::OnCreate() {
    FindLookups(false);
    _isAlive = true;
    _currentHealth = maxHealth;
}

void Health::OnParentChanged() {
    FindLookups(true);
}

void Health::FindLookups(bool includeInactive) {
    _statusEffectEnergyShieldTarget =
        Extensions::GetComponentInParent<IStatusEffectEnergyShieldTarget>(*this, includeInactive);
    // The main health sits above this object, never on it.
    const engine::Transform* parent = transform().parent();
    _mainHealthComponent = parent ? Extensions::GetComponentInParent<Health>(*parent, true) : nullptr;
}

void Health::Increase(const HealthOffsetInfo& info) {
    Offset(info);
}

void Health::Decrease(const HealthOffsetInfo& info) {
    if (!(info.value >= 0.0f)) return;  // negative or NaN: a damage call never heals
    HealthOffsetInfo offset = info;
    if (const IStatusEffectEnergyShieldTarget* target = _statusEffectEnergyShieldTarget.get())
        if (const IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator())
            if (const auto* shield = registry->GetStatusEffectAggregator<StatusEffectAggregatorEnergyShield>(
                    StatusEffectType::EnergyShield))
                // Clamped: a share above 1 would heal, below 0 it would add damage.
                offset.value -= offset.value * engine::Mathf::Clamp01(shield->aggregatedDamageDeflection);
    offset.value = -offset.value;
    Offset(offset);
}

void Health::DecreaseDirectly(const HealthOffsetInfo& info) {
    if (!(info.value >= 0.0f)) return;
    HealthOffsetInfo offset = info;
    offset.value = -offset.value;
    Offset(offset);
}

void Health::Kill() {
    Offset(HealthOffsetInfo{std::nullopt, nullptr, -(_currentHealth + 1.0f)});
}

void Health::KillForced() {
    _validateOffsetFunc = nullptr;
    Kill();
}

void Health::SetValidateOffsetFunc(ValidateOffsetFunc validateOffsetFunc) {
    if (validateOffsetFunc && _validateOffsetFunc)
        throw InvalidOperationError("The 'validateOffsetFunc' is already set.");
    _validateOffsetFunc = std::move(validateOffsetFunc);
}

void Health::Offset(const HealthOffsetInfo& info) {
    // Stored as the health, a NaN would read as dead and never compare again.
    if (!std::isfinite(info.value)) return;
    // 1. The hook is asked first, alive or not, with the signed value.
    if (_validateOffsetFunc && !_validateOffsetFunc(*this, info)) return;
    // 2. The dead stay dead.
    if (!_isAlive) return;
    // 3. Clamp and store.
    const float oldHealth = _currentHealth;
    const bool wasAlive = _isAlive;
    _currentHealth = engine::Mathf::Clamp(_currentHealth + info.value, 0.0f, maxHealth);
    _isAlive = _currentHealth > 0.0f;
    // 4. The event carries the change as requested.
    if (!MathHelper::Approximately(_currentHealth, oldHealth)) _onCurrentHealthChanged.Invoke(info);
    // 5. A kill by the player's gun counts for that gun, in a mission that keeps statistics.
    if (wasAlive && !_isAlive && info.gun)
        if (MissionController* mission = MissionController::instance.get())
            if (Statistics* statistics = mission->statistics()) statistics->gunKills.OnGunKill(*info.gun);
}

}  // namespace game
