/*
 * Emits one pooled area effect per invocation, together with its muzzle flash, shot sound and
 * reload sound. Invoke releases the earlier effects and raises a flag; OnFrame then spawns the new
 * one and walks the list of live effects. Pooled objects can pass to another owner, so an entry
 * counts as this ability's while its ability() still points here, and both the walk and the
 * release check that first.
 */
#include "game/combat/FireAOEAbility.h"

#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/shell/AudioSourceHelper.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void FireAOEAbility::OnCreate() {
    InstantAbilityBase<FireAOEAbilityConfig>::OnCreate();
    // Pools are keyed by this type together with the template, so SpawnAOE has to use the same
    // context when it asks for an instance.
    const std::type_index context = typeid(*this);
    if (gunfireGfx)
        ObjectPoolManager::CreateObjectPool(context, gunfireGfx.get(), ObjectType::ParticleSystem, 2, true);
    if (aoeTemplate)
        ObjectPoolManager::CreateObjectPool(context, aoeTemplate.get(), ObjectType::PlainObject, 2, true);
    if (audioSourceTemplate)
        ObjectPoolManager::CreateObjectPool(context, audioSourceTemplate.get(), ObjectType::AudioSource, 2,
                                            true);
    // The owner's colliders are gathered once, so that SpawnAOE can exclude them from contact with
    // the effect.
    CollectOwnColliders(*this, _colliders);
    _subscriber = gameObject().GetComponent<IFireAOEAbilitySubscriber>();
    _barrels[0] = _aoeCenter;
    _aoes.reserve(3);
    if (!aoeTemplate || !aoeTemplate->GetComponent<AOE>() || !_aoeCenter) {
        engine::Log::Error(
            "FireAOEAbility on '" + gameObject().name + "' needs 'aoeTemplate' with an AOE and '_aoeCenter'.",
            &gameObject());
        SetEnabled(false);
    }
}

void FireAOEAbility::Invoke() {
    ClearAOEReferences();
    // Spawning waits until OnFrame sees the flag, so several invocations before that produce a
    // single effect.
    _emitAOE = true;
}

void FireAOEAbility::OnFrame() {
    InstantAbilityBase<FireAOEAbilityConfig>::OnFrame();
    if (_emitAOE) {
        _emitAOE = false;
        SpawnAOE();
    }
    for (size_t i = 0; i < _aoes.size();) {
        AOE* aoe = _aoes[i].get();
        if (aoe && aoe->ability() == static_cast<IFireAbility*>(this)) {
            OnAOEUpdate(*aoe);
            ++i;
            continue;
        }
        // The index stays put after an erase because the next entry slides into its place: with
        // entries 0, 1, 2 and entry 1 gone, the old entry 2 is tested next at index 1. A destroyed
        // effect leaves the list without an OnAOERemoved call.
        _aoes.erase(_aoes.begin() + static_cast<std::ptrdiff_t>(i));
        if (aoe) OnAOERemoved(*aoe);
    }
}

void FireAOEAbility::SpawnAOE() {
    engine::Transform* center = _aoeCenter.get();
    if (!center) return;
    const std::type_index context = typeid(*this);
    engine::GameObject* object = ObjectPoolManager::Get(context, aoeTemplate.get(), center->position(),
                                                        MathHelper::RandomRotationAlongAxis(Axis3::Y));
    if (!object) return;
    AOE* aoe = object->GetComponent<AOE>();
    if (auto* own = aoe->sphereCollider())
        for (const auto& c : _colliders)
            if (engine::Collider* tower = c.get()) engine::Physics::IgnoreCollision(*own, *tower);
    // The subscriber sees the effect already placed but before OnShot binds it to this ability.
    if (IFireAOEAbilitySubscriber* s = _subscriber.get()) s->OnSpawnAOE(*object);
    aoe->OnShot(this, PlayerShotId(controllerType()));
    // The pool may return an instance that is still listed; its old entry is removed and reported
    // first, so an effect is never listed twice.
    auto old = std::find(_aoes.begin(), _aoes.end(), aoe);
    if (old != _aoes.end()) {
        _aoes.erase(old);
        OnAOERemoved(*aoe);
    }
    _aoes.emplace_back(aoe);
    if (gunfireGfx)
        if (engine::GameObject* flash =
                ObjectPoolManager::Get(context, gunfireGfx.get(), center->position(),
                                       MathHelper::RandomRotationAlongAxis(Axis3::Y), center))
            if (auto* ps = flash->GetComponent<engine::ParticleSystem>()) ps->Play();
    if (audioSourceOneShot && gunshot) audioSourceOneShot->PlayOneShot(gunshot.get());
    if (audioSourceTemplate && reloading)
        if (engine::GameObject* sound = ObjectPoolManager::Get(
                context, audioSourceTemplate.get(), transform().position(), transform().rotation()))
            if (auto* source = sound->GetComponent<engine::AudioSource>()) {
                // A pooled source may still carry settings from its last use, so clip, loop and
                // pitch are set each time. A 3 second clip with a reloadingDuration of 1.5 gets
                // pitch 2.
                source->clip = reloading;
                source->loop = false;
                // Stretched over the reload; a duration of 0 or less would make the pitch infinite.
                AudioSourceHelper::SetPitch(
                    *source, reloadingDuration > 0.0f ? reloading->length / reloadingDuration : 1.0f);
                source->PlayDelayed(reloadingDelay);
            }
}

void FireAOEAbility::ClearAOEReferences() {
    for (const auto& ref : _aoes) {
        AOE* aoe = ref.get();
        // An effect that now belongs to another ability is dropped from the list without being
        // touched. The list is cleared after the loop, so an OnAOERemoved override must not change
        // it.
        if (!aoe || aoe->ability() != static_cast<IFireAbility*>(this)) continue;
        aoe->OnReferenceFromAbilityReleasing(this);
        OnAOERemoved(*aoe);
    }
    _aoes.clear();
}

void FireAOEAbility::OnDisable() {
    ClearAOEReferences();
}

}  // namespace game
