#pragma once

#include "engine/physics/Collider.h"
#include "game/combat/Projectile.h"

namespace game {

class RelativeTransformSynchronizerFixed;

/// A spear that sticks into what it hits nose first (within `maxAngle` of its heading), rides
/// along with it and explodes `explosionTimerFrom` to `explosionTimerTo` seconds later; a
/// sideways hit explodes at once. The stuck-in target is held weakly: a target gone meanwhile
/// leaves the spear to explode where it is, hitting nothing in particular.
class SpearMissile : public Projectile {
public:
    static void Describe(engine::Fields<SpearMissile>& f) {
        f.Base<Projectile>();
        f.Field("explosionTimerFrom", &SpearMissile::explosionTimerFrom);
        f.Field("explosionTimerTo", &SpearMissile::explosionTimerTo);
        f.Field("penetrationMultiplierFrom", &SpearMissile::penetrationMultiplierFrom);
        f.Field("penetrationMultiplierTo", &SpearMissile::penetrationMultiplierTo);
        f.Field("maxAngle", &SpearMissile::maxAngle);
    }
    float explosionTimerFrom = 1.25f;
    float explosionTimerTo = 1.75f;
    float penetrationMultiplierFrom = 0.4f;
    float penetrationMultiplierTo = 0.7f;
    float maxAngle = 45.0f;  ///< degrees between heading and travel that still stick

    bool isStuck() const { return _collisionTime > 0.0001f; }
    float explosionTimer() const { return _explosionTimer; }
    engine::Transform* stuckInto() const { return _collisionTransform.get(); }
    const engine::Vector3& meshSize() const { return _meshSize; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

protected:
    void OnHit(const CollisionEx& collision) override;

private:
    engine::Ref<RelativeTransformSynchronizerFixed> _relativeTransformSynchronizerFixed;
    engine::Vector3 _meshSize{0.0f};
    float _collisionTime = 0.0f;
    float _explosionTimer = 0.0f;
    // The sticking hit, its object references held weakly.
    engine::Ref<engine::Collider> _collisionCollider;
    engine::Ref<engine::Transform> _collisionTransform;
    std::optional<engine::Vector3> _collisionNormal;
};

/// A missile that picks a target (with `Tank`, the mission's first enemy) but flies as a plain
/// projectile: how it would steer is not defined.
class GuidedMissile : public Projectile {
public:
    enum class TargetSeekingMethod { Tank = 0 };
    friend void DescribeEnum(engine::EnumValues<TargetSeekingMethod>& e) {
        e.Value("Tank", TargetSeekingMethod::Tank);
    }
    static void Describe(engine::Fields<GuidedMissile>& f) {
        f.Base<Projectile>();
        f.Field("targetSeekingMethod", &GuidedMissile::targetSeekingMethod);
        f.Field("torque", &GuidedMissile::torque);
    }
    TargetSeekingMethod targetSeekingMethod = TargetSeekingMethod::Tank;
    engine::Ref<engine::Transform> target;
    float torque = 1.0f;

    float velocity() const { return _velocity; }
    void OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) override;
    void OnDisable() override;
    void OnFrame() override;

private:
    float _velocity = 0.0f;
};

}  // namespace game
