#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CameraShakeConfiguration.h"
#include "game/combat/Barrel.h"
#include "game/combat/FireProjectileAbility.h"
#include "game/combat/IGun.h"
#include "game/combat/KickbackConfiguration.h"
#include "game/combat/TargetInfo.h"
#include "game/combat/Tower.h"
#include "game/shell/foundation/AggregatorFloat.h"

namespace game {

/// The base of the three guns: the owning tower, the gun type, the barrels and the fire
/// ability of type `TFireAbility`; its aim point is the target's centre.
template <typename TFireAbility>
class GunBase : public engine::Behaviour, public IGun {
public:
    static void Describe(engine::Fields<GunBase<TFireAbility>>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("_tower", &GunBase::_tower);
        f.Field("_gunType", &GunBase::_gunType);
        f.Field("_fireAbility", &GunBase::_fireAbility);
        f.Field("_gfxOnShotItem", &GunBase::_gfxOnShotItem);
        f.Field("barrels", &GunBase::barrels);
    }
    GunType _gunType = GunType::BasePrimary;
    /// The on-shot post-effect kick; one from 0 to 0 (the default) counts as none.
    AggregatorItemFloat _gfxOnShotItem;
    std::vector<Barrel> barrels;  ///< one per muzzle, in the order of the fire ability's barrels

    engine::GameObject* sceneObject() const override { return &this->gameObject(); }
    Tower* tower() override {
        if (!_tower) _tower = this->gameObject().template GetComponentInParent<Tower>(true);
        return _tower.get();
    }
    void SetTower(Tower* value) override { _tower = value; }
    GunType gunType() const override { return _gunType; }
    const std::vector<Barrel>& gunBarrels() const override { return barrels; }
    IFireAbility* GetFireAbility() override { return fireAbility(); }
    engine::Vector3 GetAimPosition(const TargetInfo& targetInfo) override { return targetInfo.center(); }
    const AggregatorItemFloat* gfxOnShotItem() const {
        return _gfxOnShotItem.from() == 0.0f && _gfxOnShotItem.to() == 0.0f ? nullptr : &_gfxOnShotItem;
    }
    /// The first `TFireAbility` on the gun's object or its children, inactive ones included.
    TFireAbility* fireAbility() {
        if (!_fireAbility) _fireAbility = this->gameObject().template GetComponentInChildren<TFireAbility>(true);
        return _fireAbility.get();
    }

    /// The creation step: resolves the fire ability. Subclasses extending it call it first.
    void OnCreate() override { fireAbility(); }

protected:
    engine::Ref<Tower> _tower;
    engine::Ref<TFireAbility> _fireAbility;
};

/// The projectile gun: leads moving targets and lifts its aim for shells under gravity (a low
/// arc, or a fixed 60-degree lob); each shot recoils its barrel, ejects a casing, turns the
/// reload part and, for the player, shakes the camera and kicks the post effect.
class Gun : public GunBase<FireProjectileAbility>, public IFireProjectileAbilitySubscriber {
public:
    static constexpr float kHighTrajectoryRadians = 1.0471976f;

    static void Describe(engine::Fields<Gun>& f) {
        f.Base<GunBase<FireProjectileAbility>>();
        f.Field("_useHighTrajectory", &Gun::_useHighTrajectory);
        f.Field("_kickbackBarrelConfiguration", &Gun::_kickbackBarrelConfiguration);
        f.Field("_kickbackAdditiveConfiguration", &Gun::_kickbackAdditiveConfiguration);
        f.Field("_cameraShakeConfiguration", &Gun::_cameraShakeConfiguration);
    }
    bool _useHighTrajectory = false;  ///< lob at 60 degrees instead of the low arc
    KickbackConfiguration _kickbackBarrelConfiguration;
    KickbackConfiguration _kickbackAdditiveConfiguration;
    engine::Ref<CameraShakeConfiguration> _cameraShakeConfiguration;  ///< optional

    /// The launch speed (impulse / mass); 0 when the set-up gives none (the gun then aims at
    /// the target's centre).
    float projectileVelocity() const { return _projectileVelocity; }

    engine::Vector3 GetAimPosition(const TargetInfo& targetInfo) override;
    void OnSpawnProjectile(engine::Transform& muzzle, int muzzleIndex, engine::GameObject& projectile) override;
    void OnSpawnProjectile(Barrel& barrel, int barrelIndex, engine::GameObject& projectile);
    void ShakeCamera();
    void ChromaticAbberation();

    void OnCreate() override;
    void OnFrame() override;

private:
    float _projectileVelocity = 0.0f;
};

}  // namespace game
