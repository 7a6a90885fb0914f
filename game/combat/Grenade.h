#pragma once

#include "game/combat/Projectile.h"

namespace game {

/// A cluster bomblet: a plain projectile, with no fuse of its own.
class GrenadeCluster : public Projectile {
public:
    static void Describe(engine::Fields<GrenadeCluster>& f) { f.Base<Projectile>(); }
};

/// A bouncing grenade with a fuse: it explodes on any damageable target that is not an
/// objective, bounces off everything else (its spin cut to `angularBounciness` at each bounce),
/// blows `explosionDelay` seconds of game time after the shot, and can split into
/// `clusterCount` bomblets.
class Grenade : public Projectile {
public:
    static void Describe(engine::Fields<Grenade>& f) {
        f.Base<Projectile>();
        f.Field("angularBounciness", &Grenade::angularBounciness);
        f.Field("explosionDelay", &Grenade::explosionDelay);
        f.Field("clusterTemplate", &Grenade::clusterTemplate);
        f.Field("clusterCount", &Grenade::clusterCount).Min(0);
        f.Field("splitExplosionTemplate", &Grenade::splitExplosionTemplate);
        f.Field("spreadDistance", &Grenade::spreadDistance);
        f.Field("spreadRadius", &Grenade::spreadRadius).Min(0.0);
    }
    float angularBounciness = 0.3f;
    float explosionDelay = 6.0f;                      ///< seconds of game time from the shot
    engine::Ref<engine::GameObject> clusterTemplate;  ///< a `GrenadeCluster` template
    int clusterCount = 0;
    engine::Ref<engine::GameObject> splitExplosionTemplate;  ///< with an `Explosion`
    float spreadDistance = 10.0f;
    float spreadRadius = 1.0f;

    /// Explodes the grenade where it is and launches the bomblets at its speed, level or downwards
    /// of its heading.
    void Split();
    /// How many times `Split` ran (for tests).
    int splitCount() const { return _splitCount; }

    void OnCreate() override;
    void OnFrame() override;
    void OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) override;
    float onShotTime() const { return _onShotTime; }

protected:
    bool CanRicochet(engine::GameObject* hitObject) override;
    void OnRicochet(const CollisionEx& collision, const engine::Vector3& normal) override;

private:
    float _onShotTime = 0.0f;
    int _splitCount = 0;
};

}  // namespace game
