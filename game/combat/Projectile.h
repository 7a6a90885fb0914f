#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/CollisionEx.h"
#include "game/combat/GunType.h"
#include "game/shell/foundation/IExplodingProjectile.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class Explosion;
class FastNarrowVirtualCollider;
class IFireAbility;

/// A pooled physical projectile (shell, rocket, grenade, a bomber's payload): pushed once by
/// its fire ability, moved by the physics engine, tested by the `FastNarrowVirtualCollider`
/// beside it. A crossing makes it ricochet, or play its impact effects and ignite a pooled
/// `Explosion` carrying the firing gun's type and the shot id. The special projectiles extend
/// it through its virtual steps.
class Projectile : public engine::Behaviour, public ICollisionSubscriber, public IExplodingProjectile {
public:
    static void Describe(engine::Fields<Projectile>& f) {
        f.Base<engine::Behaviour>();
        f.Field("impactGfxTemplate", &Projectile::impactGfxTemplate);
        f.Field("impactSfxTemplate", &Projectile::impactSfxTemplate);
        f.Field("explosionTemplate", &Projectile::explosionTemplate);
        f.Field("minRicochetAngle", &Projectile::minRicochetAngle);
        f.Field("ricochetChance", &Projectile::ricochetChance);
        f.Field("maxRicochetCount", &Projectile::maxRicochetCount);
        f.Field("bounciness", &Projectile::bounciness);
        f.Field("ricochetGfxTemplate", &Projectile::ricochetGfxTemplate);
        f.Field("ricochetSfxTemplate", &Projectile::ricochetSfxTemplate);
    }

    // Editor-set; every template is optional.
    engine::Ref<engine::GameObject> impactGfxTemplate;  ///< with a particle system
    engine::Ref<engine::GameObject> impactSfxTemplate;  ///< with a sound source
    engine::Ref<engine::GameObject> explosionTemplate;  ///< with an `Explosion`; none: hits do nothing
    float minRicochetAngle = 75.0f;                     ///< degrees from head-on (90 grazes)
    float ricochetChance = 0.5f;                        ///< 0..1; 1 ricochets off every surface
    int maxRicochetCount = 1;
    float bounciness = 1.0f;  ///< speed kept by a ricochet
    engine::Ref<engine::GameObject> ricochetGfxTemplate;
    engine::Ref<engine::GameObject> ricochetSfxTemplate;

    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    FastNarrowVirtualCollider* fastNarrowVirtualCollider() const { return _fastNarrowVirtualCollider.get(); }
    /// The ability that fired the projectile; none before `OnShot` and once it is disabled.
    IFireAbility* ability() const { return _ability.get(); }
    int ricochetCount() const { return _ricochetCount; }
    bool isReferencedFromAbility() const { return _isReferencedFromAbility; }
    void SetIsReferencedFromAbility(bool value) { _isReferencedFromAbility = value; }
    /// The shot id for the accuracy statistic; -1 for shots the player did not fire.
    int16_t fireBufferIndex() const { return _fireBufferIndex; }
    /// The `gunType` of the `IGun` beside the firing ability; none without one.
    std::optional<GunType> gunType() const;

    void HandleCollisions(CollisionEx* collisions, int count) override;

    /// Called by the firing ability right after the launch impulse (`velocity` = impulse / mass).
    virtual void OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex);
    /// The ability lets go of the projectile, which flies on.
    virtual void OnReferenceFromAbilityReleasing(IFireAbility* ability);

    /// Explodes where the projectile is, turned randomly about the world vertical, hitting nothing.
    void Explode() override;
    /// Takes an explosion from the pool of `explosionTemplate` at the point (none without one).
    void Explode(const engine::Vector3& point, const engine::Quaternion& rotation,
                 engine::Transform* hitTransform, engine::Collider* hitCollider);
    /// Ignites `explosion` (when given) and returns the projectile to its pool.
    void Explode(Explosion* explosion, const engine::Vector3& point, const engine::Quaternion& rotation,
                 engine::Transform* hitTransform, engine::Collider* hitCollider);
    void SetAlwaysRicochet();

    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

protected:
    virtual void StepRotation();
    virtual bool CanRicochet(engine::GameObject* hitObject);
    virtual void OnRicochet(const CollisionEx& collision, const engine::Vector3& normal);
    virtual void OnHit(const CollisionEx& collision);
    virtual void OnBeforeExplode() {}
    void Impact(const CollisionEx& collision);

private:
    void PlayEffect(engine::GameObject* templateObject, const engine::Vector3& point,
                    const engine::Vector3& forward, bool particles);

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<FastNarrowVirtualCollider> _fastNarrowVirtualCollider;
    engine::Ref<IFireAbility> _ability;
    bool _useGravityInitial = true;
    bool _freezeRotationInitial = false;
    int _ricochetCount = 0;
    bool _isReferencedFromAbility = false;
    int16_t _fireBufferIndex = -1;
};

}  // namespace game
