#pragma once

#include "game/combat/FireProjectileAbility.h"

namespace game {

/// Fires grenades; a second press (its alternate mode, once the alternate cooldown has passed)
/// splits the grenades of the last salvo that are still in their first flight. A bounce, the
/// end of a grenade or a new salvo takes the offer back.
class FireGrenadeAbility : public FireProjectileAbility {
public:
    static void Describe(engine::Fields<FireGrenadeAbility>& f) { f.Base<FireProjectileAbility>(); }

    bool HasAlternateAbility() const override { return true; }
    void Invoke() override;

protected:
    void OnProjectileUpdate(Projectile& projectile) override;
    void OnProjectileRemoved(Projectile& projectile) override;
};

}  // namespace game
