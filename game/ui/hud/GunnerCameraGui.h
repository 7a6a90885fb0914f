#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "game/combat/IAbility.h"
#include "game/ui/hud/CrosshairHub.h"

namespace game {

class CompoundGun;

/// The gunner heads-up display. Members so far: `crosshairHub`, `worldCamera`, `zoomButton`,
/// `SetAbilities` (the slot's two fire abilities, kept for the ability buttons) and
/// `SetAbilityButtonsInteractableOverride` (the ability buttons themselves come with the
/// interface).
class GunnerCameraGui : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GunnerCameraGui>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_crosshairHub", &GunnerCameraGui::_crosshairHub);
        f.Field("_worldCamera", &GunnerCameraGui::_worldCamera);
        f.Field("_zoomButton", &GunnerCameraGui::_zoomButton);
    }
    engine::Ref<CrosshairHub> _crosshairHub;
    engine::Ref<engine::Camera> _worldCamera;  ///< renders the display
    engine::Ref<engine::Button> _zoomButton;   ///< optional

    CrosshairHub* crosshairHub() const { return _crosshairHub.get(); }
    engine::Camera* worldCamera() const { return _worldCamera.get(); }
    engine::Button* zoomButton() const { return _zoomButton.get(); }

    /// Binds the slot's primary and secondary fire abilities to the ability buttons.
    void SetAbilities(CompoundGun& weaponSlot);
    CompoundGun* weaponSlot() const { return _weaponSlot.get(); }
    IFireAbility* primaryAbility() const;
    IFireAbility* secondaryAbility() const;
    /// While `isOverriden`, the ability buttons read `value` as their interactable flag.
    void SetAbilityButtonsInteractableOverride(bool isOverriden, bool value) {
        _interactableOverridden = isOverriden;
        _interactableOverrideValue = value;
    }
    bool abilityButtonsInteractableOverridden() const { return _interactableOverridden; }

private:
    engine::Ref<CompoundGun> _weaponSlot;
    bool _interactableOverridden = false;
    bool _interactableOverrideValue = true;
};

}  // namespace game
