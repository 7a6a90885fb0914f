/*
 * Carries a module from riding on its owner, through its death, to debris that fades out. OnStart
 * finds the owner, the bodies and the health and makes the bodies kinematic. OnFrame then watches
 * the owner, the hinges and the health, and calls Kill when the module has to go. Kill clears
 * _isAlive, which the other steps share: after it, OnFrame just waits for the fade-out, contacts
 * are no longer forwarded, and OnDisable and OnDestroy begin to look after the detached bodies.
 */
#include "game/enemies/ModuleBase.h"

#include <typeindex>

#include "engine/core/LayerMask.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/combat/Explosion.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyModule.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

using engine::Vector3;

template <typename TModularized>
void ModuleBase<TModularized>::OnStart() {
    if (_configurationError) {
        SetEnabled(false);
        return;
    }
    // 1. The death explosion's pool.
    if (explosionTemplate)
        ObjectPoolManager::CreateObjectPool(typeid(*this), explosionTemplate.get(), ObjectType::PlainObject,
                                            1, true);
    // 2. The owner above.
    engine::Transform* parent = Component::transform().parent();
    // The search begins at the parent, so a component of the owner type on the module's own object
    // is not taken for its owner. A module at the scene root has no parent and ends in the same
    // error.
    _owner = parent ? parent->gameObject().template GetComponentInParent<TModularized>(true) : nullptr;
    if (!_owner) {
        engine::Log::Error("Module '" + gameObject().name + "' is not nested to a '" +
                               engine::detail::ShortTypeName(typeid(TModularized)) + "' component.",
                           &gameObject());
        SetEnabled(false);
        return;
    }
    // 3. The bodies.
    _rigidbody = gameObject().template GetComponent<engine::Rigidbody>();
    _rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject().template GetComponentsInChildren<engine::Rigidbody>(true))
        _rigidbodies.emplace_back(body);
    // Logged but not fatal: the module can still die and fade, but OnTriggerEnter forwards no
    // contact while the list is empty.
    if (_rigidbodies.empty())
        engine::Log::Error("Module '" + gameObject().name + "' has no rigidbodies.", &gameObject());
    // 4. The health, guarded by the hinges. Checked before any hook is installed: a hinged
    // module without a health, or with an empty hinge, could never die.
    _health = gameObject().template GetComponent<Health>();
    if (ShouldDetachOnAllHingesDestroyed()) {
        std::string fault;
        if (!_health) fault = "it has no Health";
        // Stops at the first fault, so one message names one cause. With a good hinge at index 0
        // and an empty one at index 1, the text is "hingeModules[1] is not a module".
        for (size_t i = 0; fault.empty() && i < hingeModules.size(); ++i) {
            EnemyModule* hinge = hingeModules[i].get();
            if (!hinge)
                fault = "hingeModules[" + std::to_string(i) + "] is not a module";
            else if (!hinge->gameObject().template GetComponent<Health>())
                fault = "its hinge '" + hinge->gameObject().name + "' has no Health";
        }
        if (!fault.empty()) {
            engine::Log::Error("Hinged module '" + gameObject().name + "': " + fault + "; it is disabled.",
                               &gameObject());
            SetEnabled(false);
            return;
        }
        // Held weakly: the health may outlive this component. A hinged health whose module is
        // gone keeps refusing, as nothing is left to tell whether its hinges fell.
        _health->SetValidateOffsetFunc(
            [self = engine::Ref<ModuleBase>(this)](Health& health, const HealthOffsetInfo& info) {
                ModuleBase* module = self.get();
                return module && module->ValidateOffsetFunc(health, info);
            });
    }
    // 5. The fade-out's burn tint.
    _fadeOut = gameObject().template GetComponent<IFadeOut>();
    // The tint goes off in just one of the four combinations: a module that detaches and has the
    // Dissolve style. One that stays attached, or one with ExplodeAndDissolve, keeps it on.
    if (IFadeOut* fade = _fadeOut.get())
        fade->SetBurnTintEnabled(!(detachOnKilled && destroyStyle == DestroyStyle::Dissolve));
    // 6. The parts ride on the owner.
    SetRigidbodiesAreKinematic(true);
}

// A hinge counts as destroyed when its health can be read and is dead. A hinge that is gone, or
// has lost its health, yields false and so keeps the module hanging. An empty list would yield
// true, which is why the callers here first need a module that has hinges.
template <typename TModularized>
bool ModuleBase<TModularized>::AllHingesDestroyed() const {
    for (const auto& ref : hingeModules) {
        EnemyModule* hinge = ref.get();
        Health* health = hinge ? hinge->gameObject().template GetComponent<Health>() : nullptr;
        if (!health || health->isAlive()) return false;
    }
    return true;
}

template <typename TModularized>
bool ModuleBase<TModularized>::ValidateOffsetFunc(Health&, const HealthOffsetInfo&) {
    return AllHingesDestroyed();
}

// Releasing a body also moves it to the scene root, so it no longer follows the owner. Making it
// kinematic leaves the parent alone.
template <typename TModularized>
void ModuleBase<TModularized>::SetRigidbodiesAreKinematic(bool value) {
    for (const auto& ref : _rigidbodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        body->SetIsKinematic(value);
        if (!value) body->transform().SetParent(nullptr, true);
    }
}

template <typename TModularized>
void ModuleBase<TModularized>::OnFrame() {
    if (!_isAlive) {
        // With a delay of 6 and a death at game time 10, the fade starts in the first frame at 16
        // or later. The flag is cleared first, so it starts once.
        if (_dissolvePending && engine::Time::time() - _dissolveDelayStart >= dissolveDelay) {
            _dissolvePending = false;
            _dissolveDelayStart = 0.0f;
            if (IFadeOut* fade = _fadeOut.get()) fade->StartFading();
        }
        return;
    }
    TModularized* owner = _owner.get();
    if (!owner) return;
    // 1-3. The owner's death, or the last hinge's, takes the module's health with it.
    const bool ownerIsAlive = owner->isAlive();
    Health* health = _health.get();
    // The health is read again below instead of being assumed dead. If it is still alive after
    // this call, the module stays and the next frame tries again.
    if (health && !ownerIsAlive) health->Kill();
    if (health && health->isAlive() && ShouldDetachOnAllHingesDestroyed() && AllHingesDestroyed())
        health->Kill();
    // 4. Dead? Never once the owner reached an objective.
    const bool dead = health ? !health->isAlive() : !ownerIsAlive;
    // An objective holds back the module's death even when its health is already at an end.
    // Without a health of its own, the module lives exactly as long as the owner.
    if (!dead || owner->objectiveHit()) return;
    Kill(ownerIsAlive);
}

// Expects a live owner reference, which OnFrame has just checked. The argument is the owner's
// state from before this call, so a death caused by the damage below still counts as the module
// dying first.
template <typename TModularized>
void ModuleBase<TModularized>::Kill(bool ownerIsAlive) {
    TModularized* owner = _owner.get();
    // 5. The fade-out is due later.
    _dissolveDelayStart = engine::Time::time();
    _dissolvePending = true;
    // 6. The parts fall off.
    if (detachOnKilled) {
        // The layer is changed before the bodies are released, because the call starts from this
        // object and the release takes the bodies out from under it. A negative index leaves the
        // layers as they are.
        if (const int debris = engine::LayerMask::NameToLayer("Debris"); debris >= 0)
            TransformHelper::SetLayerR(&gameObject(), debris);
        SetRigidbodiesAreKinematic(false);
    }
    // 7-9.
    _isAlive = false;
    // _isAlive is already false here, so the subclass hook and the owner both see a dead module if
    // they ask. The bodies have been released too, so a hook may push them.
    OnKilled(ownerIsAlive);
    owner->OnModuleKilled(*this);
    // 10. The cost to a live owner, or the burst away from a dead one.
    if (ownerIsAlive) {
        if (Health* ownerHealth = owner->health()) {
            HealthOffsetInfo info;
            info.value = ownerDamageOnKilled;
            ownerHealth->DecreaseDirectly(info);
        }
    } else if (detachOnKilled) {
        // The origin lies below the owner, which tilts the burst upwards. With an offset of 4 and
        // a body 3 to the side of the owner, the difference is (3, 4, 0) and the direction (0.6,
        // 0.8, 0); a force of 10 gives an impulse of (6, 8, 0).
        const Vector3 origin = owner->transform().position() -
                               Vector3(0.0f, owner->moduleExplosionOutbreakYAxisOffsetOnExplosion(), 0.0f);
        for (const auto& ref : _rigidbodies) {
            engine::Rigidbody* body = ref.get();
            if (!body) continue;
            const Vector3 direction = engine::Normalize(body->position() - origin);
            body->AddForce(direction * owner->moduleExplosionOutbreakForceOnExplosion(),
                           engine::ForceMode::Impulse);
            body->AddTorque(engine::EulerAngles(engine::Random::rotationUniform()) *
                                owner->moduleExplosionOutbreakTorqueScaleOnExplosion(),
                            engine::ForceMode::Impulse);
        }
    }
}

template <typename TModularized>
void ModuleBase<TModularized>::OnKilled(bool ownerIsAlive) {
    if (destroyStyle != DestroyStyle::ExplodeAndDissolve) return;
    const float draw = engine::Random::value();
    // With a chance of 0.25, a draw of 0.2 explodes and a draw of 0.3 does not. The fade-out is
    // due either way, since Kill has already scheduled it.
    if (draw > explodeChance || !explosionTemplate) return;
    const Vector3 position = Component::transform().position();
    const engine::Quaternion rotation = MathHelper::RandomRotationAlongAxis(Vector3(0, 1, 0));
    // Asks with the same key as OnStart: the object's dynamic type and the template. Changing one
    // call without the other would miss the pool made there.
    engine::GameObject* instance =
        ObjectPoolManager::Get(typeid(*this), explosionTemplate.get(), position, rotation);
    if (!instance) return;
    Explosion* explosion = instance->template GetComponent<Explosion>();
    if (!explosion) {
        engine::Log::Error("Explosion template '" + explosionTemplate->name + "' has no Explosion.",
                           &gameObject());
        instance->SetActive(false);
        return;
    }
    // The blast does harm only if that is enabled and the owner outlived the module. It has to be
    // settled before Ignite.
    if (!isExplosionDamageEnabled || !ownerIsAlive) explosion->damage = 0.0f;
    explosion->Ignite(position, rotation, nullptr, nullptr, std::nullopt, _owner.get(), -1);
}

template <typename TModularized>
void ModuleBase<TModularized>::OnTriggerEnter(engine::Collider& other) {
    if (!_isAlive || _rigidbodies.empty()) return;
    if (TModularized* owner = _owner.get()) owner->OnContactEnter(other);
}

// Does nothing for a living module, including one that OnStart disables. The module's own object
// is left out of the loop, as are bodies that are still kinematic.
template <typename TModularized>
void ModuleBase<TModularized>::OnDisable() {
    // Debris lies at the scene root: it goes with the module.
    if (_isAlive || !detachOnKilled) return;
    for (const auto& ref : _rigidbodies)
        if (engine::Rigidbody* body = ref.get();
            body && !body->isKinematic() && &body->gameObject() != &gameObject())
            body->gameObject().SetActive(false);
}

template <typename TModularized>
void ModuleBase<TModularized>::OnDestroy() {
    if (_isAlive || !detachOnKilled) return;
    for (const auto& ref : _rigidbodies)
        if (engine::Rigidbody* body = ref.get();
            body && !body->isKinematic() && &body->gameObject() != &gameObject())
            engine::Destroy(&body->gameObject());
}

// The member definitions are in this source file, so another owner type needs an instantiation
// line here or its users will not link.
template class ModuleBase<EnemyBase>;

}  // namespace game
