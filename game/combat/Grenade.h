#pragma once

#include "game/combat/Projectile.h"

namespace game {

/// A grenade that can split into cluster bomblets. Members so far: the settings, the creation
/// step and `Split` (the fuse and the bounce rules come with the special projectiles).
class Grenade : public Projectile {
public:
    static void Describe(engine::Fields<Grenade>& f) {
        f.Base<Projectile>();
        f.Field("clusterTemplate", &Grenade::clusterTemplate);
        f.Field("clusterCount", &Grenade::clusterCount).Min(0);
        f.Field("splitExplosionTemplate", &Grenade::splitExplosionTemplate);
        f.Field("spreadDistance", &Grenade::spreadDistance);
        f.Field("spreadRadius", &Grenade::spreadRadius).Min(0.0);
    }
    engine::Ref<engine::GameObject> clusterTemplate;  ///< a projectile template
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

private:
    int _splitCount = 0;
};

}  // namespace game
