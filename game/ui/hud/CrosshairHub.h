#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"
#include "game/ui/hud/Crosshair.h"
#include "game/ui/hud/LaserCrosshair.h"

namespace game {

/// The crosshairs of the gunner display, one per gun family; one is current.
class CrosshairHub : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CrosshairHub>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_crosshairCannon", &CrosshairHub::_crosshairCannon);
        f.Field("_crosshairRocket", &CrosshairHub::_crosshairRocket);
        f.Field("_crosshairLaser", &CrosshairHub::_crosshairLaser);
    }
    engine::Ref<Crosshair> _crosshairCannon;
    engine::Ref<Crosshair> _crosshairRocket;
    engine::Ref<LaserCrosshair> _crosshairLaser;

    Crosshair* currentCrosshair() const { return _currentCrosshair.get(); }
    Crosshair* crosshairCannon() const { return _crosshairCannon.get(); }
    Crosshair* crosshairRocket() const { return _crosshairRocket.get(); }
    LaserCrosshair* crosshairLaser() const { return _crosshairLaser.get(); }

    /// Shows the crosshair of the gun's family and hides the others. A value that is not one
    /// of the six single gun types throws `ArgumentOutOfRangeError` on "gunType" and changes
    /// nothing.
    void SetCurrentCrosshair(GunType gunType);
    static void SetCrosshairState(Crosshair* crosshair, bool state);

private:
    engine::Ref<Crosshair> _currentCrosshair;
};

}  // namespace game
