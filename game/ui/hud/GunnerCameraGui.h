#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "game/ui/hud/CrosshairHub.h"

namespace game {

/// The gunner heads-up display. Members so far: `crosshairHub` and `worldCamera` (the ability
/// buttons and the zoom button come with the interface).
class GunnerCameraGui : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GunnerCameraGui>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_crosshairHub", &GunnerCameraGui::_crosshairHub);
        f.Field("_worldCamera", &GunnerCameraGui::_worldCamera);
    }
    engine::Ref<CrosshairHub> _crosshairHub;
    engine::Ref<engine::Camera> _worldCamera;  ///< renders the display

    CrosshairHub* crosshairHub() const { return _crosshairHub.get(); }
    engine::Camera* worldCamera() const { return _worldCamera.get(); }
};

}  // namespace game
