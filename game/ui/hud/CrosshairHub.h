#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/combat/GunType.h"
#include "game/ui/hud/LaserCrosshair.h"

namespace game {

/// The crosshairs of the gunner heads-up display: one per gun family, one shown at a time.
class CrosshairHub : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CrosshairHub>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_crosshairCannon", &CrosshairHub::_crosshairCannon);
        f.Field("_crosshairRocket", &CrosshairHub::_crosshairRocket);
        f.Field("_crosshairLaser", &CrosshairHub::_crosshairLaser);
    }
    engine::Ref<engine::GameObject> _crosshairCannon;  ///< optional
    engine::Ref<engine::GameObject> _crosshairRocket;  ///< optional
    engine::Ref<LaserCrosshair> _crosshairLaser;
    LaserCrosshair* crosshairLaser() const { return _crosshairLaser.get(); }

    /// Shows the crosshair of the gun's family and hides the other two; a value that is not one
    /// gun type is an out-of-range error naming "gunType".
    void SetCurrentCrosshair(GunType gunType);
};

}  // namespace game
