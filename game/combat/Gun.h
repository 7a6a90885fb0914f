#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Barrel.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/IGun.h"
#include "game/combat/Tower.h"

namespace game {

/// The base of the three guns: the owning tower, the gun type, the barrels and the fire
/// ability of type `TFireAbility`. Members so far: those (the aim point is the target's
/// transform until the ballistics come with the guns).
template <typename TFireAbility>
class GunBase : public engine::Behaviour, public IGun {
public:
    static void Describe(engine::Fields<GunBase<TFireAbility>>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("_gunType", &GunBase::_gunType);
        f.Field("barrels", &GunBase::barrels);
    }
    GunType _gunType = GunType::BasePrimary;
    std::vector<Barrel> barrels;

    engine::GameObject* sceneObject() const override { return &gameObject(); }
    Tower* tower() override {
        if (!_tower) _tower = this->gameObject().template GetComponentInParent<Tower>(true);
        return _tower.get();
    }
    void SetTower(Tower* value) override { _tower = value; }
    GunType gunType() const override { return _gunType; }
    const std::vector<Barrel>& gunBarrels() const override { return barrels; }
    IFireAbility* GetFireAbility() override { return fireAbility(); }
    engine::Vector3 GetAimPosition(const TargetInfo& targetInfo) override {
        engine::Transform* t = targetInfo.transform();
        return t ? t->position() : transform().position();
    }
    /// The first `TFireAbility` on the gun's object or its children, inactive ones included.
    TFireAbility* fireAbility() {
        if (!_fireAbility)
            _fireAbility = this->gameObject().template GetComponentInChildren<TFireAbility>(true);
        return _fireAbility.get();
    }

private:
    engine::Ref<Tower> _tower;
    engine::Ref<TFireAbility> _fireAbility;
};

/// The projectile gun: told of every projectile its fire ability spawns. Members so far: the
/// base and `OnSpawnProjectile` (the shot feedback on the barrels comes with the guns).
class Gun : public GunBase<FireProjectileAbility>, public IFireProjectileAbilitySubscriber {
public:
    static void Describe(engine::Fields<Gun>& f) { f.Base<GunBase<FireProjectileAbility>>(); }

    void OnSpawnProjectile(engine::Transform& muzzle, int muzzleIndex,
                           engine::GameObject& projectile) override {}
};

}  // namespace game
