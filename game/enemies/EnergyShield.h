#pragma once

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/combat/StatusEffect.h"
#include "game/enemies/EnemyModule.h"

namespace game {

/// A shield generator: every unit inside its trigger sphere holds one instance of its shield
/// effect from this shield. When it dies its body stops detecting, and the exits that raises
/// take its instances away again.
class EnergyShield : public EnemyModule {
public:
    static constexpr size_t TargetBufferCapacity = 32;

    static void Describe(engine::Fields<EnergyShield>& f) {
        f.Base<EnemyModule>();
        f.Field("_energyShieldStatusEffect", &EnergyShield::_energyShieldStatusEffect);
        f.Field("_sphereCollider", &EnergyShield::_sphereCollider);
    }

    engine::Ref<StatusEffectEnergyShield> _energyShieldStatusEffect;
    engine::Ref<engine::SphereCollider> _sphereCollider;  ///< its trigger sphere

    StatusEffectEnergyShield* energyShieldStatusEffect() const { return _energyShieldStatusEffect.get(); }
    engine::SphereCollider* sphereCollider() const { return _sphereCollider.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnKilled(bool ownerIsAlive) override;

private:
    /// Shared by all shields: filled and cleared within one contact callback.
    static std::vector<IStatusEffectEnergyShieldTarget*>& TargetBuffer();
};

/// Collects every `T` on `object` and its ancestors (inactive included) into `out`, which keeps
/// its room.
template <typename T>
void CollectInParents(engine::GameObject& object, std::vector<T*>& out) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (T* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
}

}  // namespace game
