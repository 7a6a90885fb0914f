#pragma once

#include "game/combat/Projectile.h"

namespace game {

/// A ball pulled toward a point. Members so far: `targetPoint`, which the fire ability keeps
/// on the point under the crosshair (the pull comes with the special projectiles).
class EnergyBall : public Projectile {
public:
    static void Describe(engine::Fields<EnergyBall>& f) { f.Base<Projectile>(); }
    const engine::Vector3& targetPoint() const { return _targetPoint; }
    void SetTargetPoint(const engine::Vector3& value) { _targetPoint = value; }

private:
    engine::Vector3 _targetPoint{0.0f};
};

}  // namespace game
