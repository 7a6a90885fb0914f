#pragma once

namespace game {

/// What `DeactivateAfterTime` needs of a projectile: to explode where it is. The combat
/// subsystem's `Projectile` implements it.
class IExplodingProjectile {
public:
    virtual ~IExplodingProjectile() = default;
    virtual void Explode() = 0;
};

}  // namespace game
