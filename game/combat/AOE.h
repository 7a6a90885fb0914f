#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Fields.h"
#include "game/combat/StatusEffect.h"

namespace game {

class IFireAbility;

/// A pooled area effect: an expanding ring whose trigger sphere grows with the ring's first
/// particle (0.8 of its size) and puts status effects on whatever it enters. It returns to its
/// pool once the ring has died out.
class AOE : public engine::Behaviour {
public:
    static constexpr float ParticleSizeMultiplier = 0.8f;

    static void Describe(engine::Fields<AOE>& f) {
        f.Base<engine::Behaviour>();
        f.Field("statusEffects", &AOE::statusEffects);
        f.Field("statusEffectContext", &AOE::statusEffectContext);
        f.Field("particleSystemRing", &AOE::particleSystemRing);
        f.Field("impactGfxTemplate", &AOE::impactGfxTemplate);
        f.Field("impactSfxTemplate", &AOE::impactSfxTemplate);
    }
    std::vector<engine::Ref<StatusEffect>> statusEffects;
    /// Shared by rings that refresh one instance per effect instead of stacking; none: the ring.
    engine::Ref<StatusEffectContext> statusEffectContext;
    engine::Ref<engine::ParticleSystem> particleSystemRing;
    engine::Ref<engine::GameObject> impactGfxTemplate;
    engine::Ref<engine::GameObject> impactSfxTemplate;

    IFireAbility* ability() const { return _ability.get(); }
    bool isReferencedFromAbility() const { return _isReferencedFromAbility; }
    void SetIsReferencedFromAbility(bool value) { _isReferencedFromAbility = value; }
    int16_t fireBufferIndex() const { return _fireBufferIndex; }
    engine::SphereCollider* sphereCollider() const { return _sphereCollider.get(); }

    virtual void OnShot(IFireAbility* ability, int16_t fireBufferIndex);
    virtual void OnReferenceFromAbilityReleasing(IFireAbility* ability);
    virtual void OnHit(engine::Collider& collider);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void OnTriggerEnter(engine::Collider& other) override { OnHit(other); }

private:
    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<IFireAbility> _ability;
    bool _isReferencedFromAbility = false;
    int16_t _fireBufferIndex = -1;
    std::array<engine::Particle, 1> _particles{};
};

}  // namespace game
