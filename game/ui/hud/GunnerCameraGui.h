#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/IAbility.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/StationList.h"

namespace game {

class CompoundGun;
class SplineController;
class WeaponSelector;

/// The gunner heads-up display. Members so far: `crosshairHub`, `worldCamera`, `zoomButton` with
/// its label, the station list, `Attach`, `Show`, `Hide`, `SetAbilities` (the slot's two fire
/// abilities, kept for the ability buttons) and `SetAbilityButtonsInteractableOverride` (the
/// ability buttons themselves and the weapon list come with the interface). It hides itself on
/// creation.
class GunnerCameraGui : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GunnerCameraGui>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_crosshairHub", &GunnerCameraGui::_crosshairHub);
        f.Field("_worldCamera", &GunnerCameraGui::_worldCamera);
        f.Field("_zoomButton", &GunnerCameraGui::_zoomButton);
        f.Field("stationList", &GunnerCameraGui::stationList);
    }
    engine::Ref<CrosshairHub> _crosshairHub;
    engine::Ref<engine::Camera> _worldCamera;  ///< renders the display
    engine::Ref<engine::Button> _zoomButton;   ///< optional
    engine::Ref<StationList> stationList;       ///< optional; given its stations and rail by `Attach`

    CrosshairHub* crosshairHub() const { return _crosshairHub.get(); }
    engine::Camera* worldCamera() const { return _worldCamera.get(); }
    engine::Button* zoomButton() const { return _zoomButton.get(); }
    /// The first label on or under the zoom button (inactive ones included), found on first use.
    engine::TextLabel* zoomButtonRichText() {
        if (!_zoomButtonRichText && _zoomButton)
            _zoomButtonRichText = _zoomButton->gameObject().GetComponentInChildren<engine::TextLabel>(true);
        return _zoomButtonRichText.get();
    }
    /// Called once: a click of the zoom button runs `zoomOnClick`.
    void Attach(std::function<void()> zoomOnClick, engine::Transform* stationsRoot,
                SplineController* splineController, WeaponSelector* weaponSelector) {
        (void)weaponSelector;
        if (StationList* list = stationList.get()) {
            list->stationsRoot = stationsRoot;
            list->splineController = splineController;
        }
        if (_zoomButton && zoomOnClick) _zoomButton->onClick.AddListener(std::move(zoomOnClick));
    }
    void Show() {
        _shown = true;
        gameObject().SetActive(true);
    }
    void Hide() {
        _shown = false;
        gameObject().SetActive(false);
    }
    /// Hidden until shown; a first `Show` (which creates it) keeps it shown.
    void OnCreate() override {
        if (!_shown) Hide();
    }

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
    engine::Ref<engine::TextLabel> _zoomButtonRichText;
    bool _shown = false;
    engine::Ref<CompoundGun> _weaponSlot;
    bool _interactableOverridden = false;
    bool _interactableOverrideValue = true;
};

}  // namespace game
