#pragma once

#include "engine/render/LineRenderer.h"
#include "game/combat/FireProjectileAbility.h"

namespace game {

class GunnerCamera;

/// Fires energy balls and keeps them pulled toward the point under the gunner HUD's laser
/// crosshair while it holds them; the pointer beam shows while any of them flies. Without a
/// gunner camera the balls keep the target they have.
class FireEnergyBallAbility : public FireProjectileAbility {
public:
    static constexpr float LaserPointerMaxDistance = 3000.0f;

    static void Describe(engine::Fields<FireEnergyBallAbility>& f) {
        f.Base<FireProjectileAbility>();
        f.Field("layerMask", &FireEnergyBallAbility::layerMask);
        f.Field("laserPointerLineRenderer", &FireEnergyBallAbility::laserPointerLineRenderer);
    }
    int layerMask = -1;
    engine::Ref<engine::LineRenderer> laserPointerLineRenderer;

    const engine::Vector3& crosshairImageCenterViewportPoint() const {
        return _crosshairImageCenterViewportPoint;
    }

    void OnCreate() override;
    void OnStart() override;

protected:
    void OnProjectileAdded(Projectile& projectile) override;
    void OnProjectileUpdate(Projectile& projectile) override;
    void OnProjectileRemoved(Projectile& projectile) override;

private:
    engine::Ref<GunnerCamera> _gunnerCamera;
    engine::Vector3 _crosshairImageCenterViewportPoint{0.0f};
};

}  // namespace game
