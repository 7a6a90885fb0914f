/*
 * Renews a healing effect on the targets in its trigger and holds its particles level. OnStart
 * stores the particles' pose, OnTriggerStay fills a reused buffer and hands the effect to each
 * target's registry, and OnAfterFrame restores the stored height and rotation.
 */
#include "game/enemies/HealingField.h"

#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/enemies/EnergyShield.h"

namespace game {

void HealingField::OnStart() {
    // Without a body the field cannot be switched off when it dies: it would heal for good.
    if (!gameObject().GetComponent<engine::Rigidbody>()) {
        engine::Log::Error("Healing field '" + gameObject().name + "' has no Rigidbody; it is disabled.",
                           &gameObject());
        _configurationError = true;
    }
    // Comes after the check, so the base start already finds _configurationError set.
    EnemyModule::OnStart();
    if (engine::ParticleSystem* particles = _healingEffectParticleSystem.get()) {
        _effectTransformInitialPosition = particles->transform().position();
        _effectTransformInitialRotation = particles->transform().rotation();
    }
}

void HealingField::OnTriggerStay(engine::Collider& other) {
    StatusEffectHealing* effect = _healingStatusEffect.get();
    // A disabled field hands out no healing, even if contacts are still reported.
    if (!effect || !isActiveAndEnabled()) return;
    CollectInParents(other.gameObject(), _targetBuffer);
    for (IStatusEffectHealingTarget* target : _targetBuffer)
        if (IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator())
            registry->Add(*effect, this, false, StatusEffectInstanceAddMode::SingleReplace);
    // Keeps no target pointers between contacts, while the vector's capacity stays for reuse.
    _targetBuffer.clear();
}

void HealingField::OnAfterFrame() {
    engine::ParticleSystem* particles = _healingEffectParticleSystem.get();
    if (!particles) return;
    engine::Transform& t = particles->transform();
    const engine::Vector3 p = t.position();
    // x and z follow the owner: particles now at (5, 3, 7) that started at height 2 are put back
    // to (5, 2, 7).
    t.SetPositionAndRotation(engine::Vector3(p.x, _effectTransformInitialPosition.y, p.z),
                             _effectTransformInitialRotation);
}

void HealingField::OnKilled(bool ownerIsAlive) {
    EnemyModule::OnKilled(ownerIsAlive);
    if (engine::Rigidbody* body = _rigidbody.get()) body->SetDetectCollisions(false);
}

}  // namespace game
