#pragma once

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StatusEffect.h"
#include "game/enemies/EnemyModule.h"

namespace game {

/// A healing generator: every physics step each unit in its trigger sphere gets its healing
/// effect afresh, so the healing lasts the effect's duration after the unit leaves. Its
/// particle effect keeps its height and world rotation while the owner rocks.
class HealingField : public EnemyModule {
public:
    static constexpr size_t TargetBufferCapacity = 32;

    static void Describe(engine::Fields<HealingField>& f) {
        f.Base<EnemyModule>();
        f.Field("_healingStatusEffect", &HealingField::_healingStatusEffect);
        f.Field("_healingEffectParticleSystem", &HealingField::_healingEffectParticleSystem);
        f.Field("_sphereCollider", &HealingField::_sphereCollider);
    }

    engine::Ref<StatusEffectHealing> _healingStatusEffect;
    engine::Ref<engine::ParticleSystem> _healingEffectParticleSystem;
    engine::Ref<engine::SphereCollider> _sphereCollider;  ///< its trigger sphere

    StatusEffectHealing* healingStatusEffect() const { return _healingStatusEffect.get(); }

    HealingField() { _targetBuffer.reserve(TargetBufferCapacity); }
    void OnStart() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnAfterFrame() override;

protected:
    void OnKilled(bool ownerIsAlive) override;

private:
    std::vector<IStatusEffectHealingTarget*> _targetBuffer;
    engine::Vector3 _effectTransformInitialPosition{0.0f};
    engine::Quaternion _effectTransformInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
