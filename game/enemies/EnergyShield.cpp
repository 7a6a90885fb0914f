/*
 * Hands the shield effect to targets that enter the trigger and takes it back when they leave.
 * Both callbacks search the collider's object and its ancestors through one shared buffer, and
 * both pass this shield as the effect's source, so that an exit removes what this shield gave.
 * Death ends detection on the body.
 */
#include "game/enemies/EnergyShield.h"

#include "game/combat/GlobalStatusEffectAggregator.h"

namespace game {

std::vector<IStatusEffectEnergyShieldTarget*>& EnergyShield::TargetBuffer() {
    static std::vector<IStatusEffectEnergyShieldTarget*> buffer = [] {
        std::vector<IStatusEffectEnergyShieldTarget*> b;
        // Room for 32 targets is reserved up front; a larger batch still fits, at the price of a
        // reallocation.
        b.reserve(TargetBufferCapacity);
        return b;
    }();
    return buffer;
}

void EnergyShield::OnCreate() {
    EnemyModule::OnCreate();
    // Called only for its side effect: the buffer is allocated at creation and not during the
    // first contact.
    TargetBuffer();
}

void EnergyShield::OnStart() {
    // Without a body the shield cannot be switched off when it dies: it would shield for good.
    if (!gameObject().GetComponent<engine::Rigidbody>()) {
        engine::Log::Error("Energy shield '" + gameObject().name + "' has no Rigidbody; it is disabled.",
                           &gameObject());
        _configurationError = true;
    }
    EnemyModule::OnStart();
}

void EnergyShield::OnTriggerEnter(engine::Collider& other) {
    StatusEffectEnergyShield* effect = _energyShieldStatusEffect.get();
    // Only entry asks whether the shield is active; OnTriggerExit leaves that test out, so a
    // disabled shield can still take its effect back.
    if (!effect || !isActiveAndEnabled()) return;
    auto& buffer = TargetBuffer();
    CollectInParents(other.gameObject(), buffer);
    for (IStatusEffectEnergyShieldTarget* target : buffer)
        if (IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator())
            registry->Add(*effect, this, false, StatusEffectInstanceAddMode::SingleKeep);
    // Clearing keeps the capacity and leaves no target pointers behind for the next callback,
    // which may belong to another shield.
    buffer.clear();
}

void EnergyShield::OnTriggerExit(engine::Collider& other) {
    StatusEffectEnergyShield* effect = _energyShieldStatusEffect.get();
    if (!effect) return;
    auto& buffer = TargetBuffer();
    CollectInParents(other.gameObject(), buffer);
    for (IStatusEffectEnergyShieldTarget* target : buffer)
        if (IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator())
            registry->Remove(*effect, this);
    buffer.clear();
}

void EnergyShield::OnKilled(bool ownerIsAlive) {
    EnemyModule::OnKilled(ownerIsAlive);
    if (engine::Rigidbody* body = _rigidbody.get()) body->SetDetectCollisions(false);
}

}  // namespace game
