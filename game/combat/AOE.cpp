/*
 * Ties a trigger sphere to a ring particle system and turns each collider entering it into an
 * impact, status effects and an accuracy hit. OnCreate makes the pools and finds the sphere,
 * OnEnable gives the sphere its first radius, and OnAfterFrame then follows the particle until the
 * ring dies and the object is deactivated. OnShot supplies the ability and the buffer index under
 * which OnHit books its hits.
 */
#include "game/combat/AOE.h"

#include "engine/audio/AudioSource.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/IAbility.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void AOE::OnCreate() {
    // The key is the runtime type, so a subclass gets pools of its own. OnHit builds the same key;
    // the two must match or it would ask for pools that were not created here.
    const std::type_index context = typeid(*this);
    if (impactGfxTemplate)
        ObjectPoolManager::CreateObjectPool(context, impactGfxTemplate.get(), ObjectType::ParticleSystem, 2,
                                            true);
    if (impactSfxTemplate)
        ObjectPoolManager::CreateObjectPool(context, impactSfxTemplate.get(), ObjectType::AudioSource, 2,
                                            true);
    _sphereCollider = gameObject().GetComponent<engine::SphereCollider>();
    // Both parts are required: the ring supplies the size and the sphere receives it.
    if (!_sphereCollider || !particleSystemRing) {
        engine::Log::Error("AOE needs a SphereCollider on its object and its 'particleSystemRing'.",
                           &gameObject());
        SetEnabled(false);
    }
}

void AOE::OnEnable() {
    engine::ParticleSystem* ring = particleSystemRing.get();
    engine::SphereCollider* sphere = _sphereCollider.get();
    if (!ring || !sphere) return;
    // Sizes the sphere before any particle has been read. A constant start size of 5 gives a
    // radius of 5 * 0.8 = 4.
    if (ring->main.startSizeMode == engine::ParticleSystemCurveMode::Constant)
        sphere->SetRadius(ring->main.startSize * ParticleSizeMultiplier);
    else
        engine::Log::Error("The 'Start Size' field of the 'Particle System' is not set to a constant mode.",
                           &ring->gameObject());
}

void AOE::OnDisable() {
    // The object is reused, so it must not carry the ability of one shot into its next use.
    _ability = nullptr;
}

void AOE::OnAfterFrame() {
    engine::ParticleSystem* ring = particleSystemRing.get();
    if (!ring) return;
    if (!ring->IsAlive(true)) {
        // Deactivates instead of destroying, which keeps the object available for reuse and also
        // runs OnDisable.
        gameObject().SetActive(false);
        return;
    }
    // One particle is enough, as the buffer holds just one. With no particle to read the sphere
    // keeps its last radius; a current size of 10 sets it to 8.
    if (ring->GetParticles(_particles.data(), 1) > 0)
        if (engine::SphereCollider* sphere = _sphereCollider.get())
            sphere->SetRadius(_particles[0].GetCurrentSize(*ring) * ParticleSizeMultiplier);
}

void AOE::OnShot(IFireAbility* ability, int16_t fireBufferIndex) {
    _ability = ability;
    _fireBufferIndex = fireBufferIndex;
    _isReferencedFromAbility = true;
}

// Clears the flag alone; the ability itself stays readable until OnDisable.
void AOE::OnReferenceFromAbilityReleasing(IFireAbility* /*ability*/) {
    _isReferencedFromAbility = false;
}

void AOE::OnHit(engine::Collider& collider) {
    engine::GameObject& entering = collider.gameObject();
    const engine::Vector3 at = entering.transform().position();
    const std::type_index context = typeid(*this);
    // 1. The impact, where the collider's object stands.
    if (impactGfxTemplate && impactSfxTemplate) {
        if (engine::GameObject* gfx = ObjectPoolManager::Get(context, impactGfxTemplate.get(), at,
                                                             MathHelper::RandomRotationAlongAxis(Axis3::Y)))
            if (auto* ps = gfx->GetComponent<engine::ParticleSystem>()) ps->Play();
        if (engine::GameObject* sfx =
                ObjectPoolManager::Get(context, impactSfxTemplate.get(), at, engine::Quaternion(1, 0, 0, 0)))
            if (auto* source = sfx->GetComponent<engine::AudioSource>()) source->Play();
    }
    // 2. The effects, on the target the collider belongs to.
    if (!statusEffects.empty())
        if (auto* target = entering.GetComponentInParent<IStatusEffectTarget>())
            if (IGlobalStatusEffectAggregator* registry = target->globalStatusEffectAggregator()) {
                // The two candidates have different types, so both are cast to their common base
                // for the conditional expression.
                engine::Object* source = statusEffectContext
                                             ? static_cast<engine::Object*>(statusEffectContext.get())
                                             : static_cast<engine::Object*>(this);
                registry->Add(statusEffects, source, false, StatusEffectInstanceAddMode::SingleReplace);
            }
    // 3. Every entering collider counts as a hit of the shot.
    if (_fireBufferIndex >= 0)
        if (MissionController* mission = MissionController::instance.get())
            if (Statistics* statistics = mission->statistics()) statistics->accuracy.OnHit(_fireBufferIndex);
}

}  // namespace game
