#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/ui/hud/LaserCrosshair.h"

namespace game {

/// The crosshairs of the gunner heads-up display. Members so far: `crosshairLaser` (the
/// switching between crosshairs comes with the interface).
class CrosshairHub : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CrosshairHub>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_crosshairLaser", &CrosshairHub::_crosshairLaser);
    }
    engine::Ref<LaserCrosshair> _crosshairLaser;
    LaserCrosshair* crosshairLaser() const { return _crosshairLaser.get(); }
};

}  // namespace game
