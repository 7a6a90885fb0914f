#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffect.h"
#include "game/enemies/IFadeOut.h"
#include "game/enemies/IModularized.h"
#include "game/enemies/IModule.h"

namespace game {

/// How a module dies.
enum class DestroyStyle { ExplodeAndDissolve = 0, Dissolve = 1 };

inline void DescribeEnum(engine::EnumValues<DestroyStyle>& e) {
    e.Value("ExplodeAndDissolve", DestroyStyle::ExplodeAndDissolve).Value("Dissolve", DestroyStyle::Dissolve);
}

class EnemyModule;

/// What every module shares, whatever its owner's type: the owner above it, its bodies (which
/// ride on the owner until the module dies and then fall as debris), its health (which may
/// hang on other modules' healths), the death explosion, the cost to the owner, and the
/// fade-out some seconds after the death. The owner type is `EnemyBase` in this game; the
/// steps live in ModuleBase.cpp for that owner.
template <typename TModularized>
class ModuleBase : public engine::Behaviour, public IModule {
public:
    static void Describe(engine::Fields<ModuleBase>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("destroyStyle", &ModuleBase::destroyStyle);
        f.Field("detachOnKilled", &ModuleBase::detachOnKilled);
        f.Field("explodeChance", &ModuleBase::explodeChance).Min(0.0).Max(1.0);
        f.Field("ownerStatusEffectsOnKilled", &ModuleBase::ownerStatusEffectsOnKilled);
        f.Field("ownerDamageOnKilled", &ModuleBase::ownerDamageOnKilled).Min(0.0);
        f.Field("explosionTemplate", &ModuleBase::explosionTemplate);
        f.Field("isExplosionDamageEnabled", &ModuleBase::isExplosionDamageEnabled);
        f.Field("dissolveDelay", &ModuleBase::dissolveDelay).Min(0.0);
        f.Field("hingeModules", &ModuleBase::hingeModules);
    }

    // Editor-set.
    DestroyStyle destroyStyle = DestroyStyle::ExplodeAndDissolve;
    bool detachOnKilled = true;
    float explodeChance = 1.0f;  ///< 0..1
    std::vector<engine::Ref<StatusEffect>> ownerStatusEffectsOnKilled;
    float ownerDamageOnKilled = 0.0f;
    engine::Ref<engine::GameObject> explosionTemplate;  ///< an `Explosion` template, optional
    bool isExplosionDamageEnabled = false;
    float dissolveDelay = 6.0f;  ///< seconds of game time from the death to the fade-out
    /// The modules this one hangs on; the content reader refuses an entry that is no module.
    std::vector<engine::Ref<EnemyModule>> hingeModules;

    // IModule.
    engine::GameObject& sceneObject() const override { return gameObject(); }
    engine::Transform& transform() const override { return Component::transform(); }
    engine::Rigidbody* rigidbody() const override { return _rigidbody.get(); }
    Health* health() const override { return _health.get(); }

    TModularized* owner() const { return _owner.get(); }
    /// True until the kill handling has run; weapon slots drop a module that is not.
    virtual bool isAlive() const { return _isAlive; }
    /// Every rigid body on the module's object and below, inactive ones included.
    const std::vector<engine::Ref<engine::Rigidbody>>& rigidbodies() const { return _rigidbodies; }
    IFadeOut* fadeOut() const { return _fadeOut.get(); }
    /// A fade-out is due `dissolveDelay` seconds of game time after the recorded death.
    bool dissolvePending() const { return _dissolvePending; }
    float dissolveDelayStart() const { return _dissolveDelayStart; }

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void OnKilled(bool ownerIsAlive);
    /// Whether `info` may change `health`: a hinged module's health refuses every change while
    /// one of its hinges lives.
    bool ValidateOffsetFunc(Health& health, const HealthOffsetInfo& info);
    /// Set by a subclass whose set-up is broken, before the base start step: the start step
    /// then logs nothing more and the component stays disabled.
    bool _configurationError = false;

    engine::Ref<TModularized> _owner;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Health> _health;
    bool _isAlive = true;
    /// Game time of the death. The flag beside it says whether a fade-out is due, so a death
    /// at game time 0 dissolves too.
    float _dissolveDelayStart = 0.0f;
    bool _dissolvePending = false;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    engine::Ref<IFadeOut> _fadeOut;

private:
    bool ShouldDetachOnAllHingesDestroyed() const { return detachOnKilled && !hingeModules.empty(); }
    bool AllHingesDestroyed() const;
    void SetRigidbodiesAreKinematic(bool value);
    void Kill(bool ownerIsAlive);
};

}  // namespace game
