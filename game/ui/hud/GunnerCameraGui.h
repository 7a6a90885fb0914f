#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/IAbility.h"
#include "game/ui/hud/AbilityButton.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/StationList.h"
#include "game/ui/hud/WeaponList.h"

namespace game {

class CompoundGun;
class SplineController;
class WeaponSelector;

/// The gunner heads-up display: the zoom button, the two ability buttons, the crosshairs and
/// the weapon list. Passive: the navigator, the weapon selector and the controller layer push
/// state into it, and its buttons turn presses into ability activations. Hidden on creation;
/// hiding it disables the ability buttons, which deactivates their abilities.
class GunnerCameraGui : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GunnerCameraGui>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_worldCamera", &GunnerCameraGui::_worldCamera);
        f.Field("_crosshairHub", &GunnerCameraGui::_crosshairHub);
        f.Field("_zoomButton", &GunnerCameraGui::_zoomButton);
        f.Field("stationList", &GunnerCameraGui::stationList);
        f.Field("primaryAbilityButton", &GunnerCameraGui::primaryAbilityButton);
        f.Field("secondaryAbilityButton", &GunnerCameraGui::secondaryAbilityButton);
        f.Field("weaponList", &GunnerCameraGui::weaponList);
    }
    engine::Ref<CrosshairHub> _crosshairHub;
    engine::Ref<engine::Button> _zoomButton;            ///< required
    engine::Ref<StationList> stationList;               ///< optional; given its stations and rail by `Attach`
    engine::Ref<AbilityButton> primaryAbilityButton;    ///< required
    engine::Ref<AbilityButton> secondaryAbilityButton;  ///< optional
    engine::Ref<WeaponList> weaponList;                 ///< optional

    CrosshairHub* crosshairHub() const { return _crosshairHub.get(); }
    engine::Button* zoomButton() const { return _zoomButton.get(); }
    engine::Canvas* canvas() const { return _canvas.get(); }
    /// Also makes the canvas render through that canvas's camera.
    void SetCanvas(engine::Canvas* value);
    /// The camera rendering the display: the one set, else the interface camera.
    engine::Camera* worldCamera();
    void SetWorldCamera(engine::Camera* value);
    /// The zoom button's label (first under it, inactive ones too), found once.
    engine::TextLabel* zoomButtonRichText();

    /// Adds the zoom action to the zoom button's clicks and hands the lists their rail and
    /// selector. Called once.
    void Attach(std::function<void()> zoomOnClick, engine::Transform* stationsRoot,
                SplineController* splineController, WeaponSelector* weaponSelector);
    /// Binds the slot's fire abilities, each allowed when the mission allows its gun's type
    /// (a gun without a type, or a mission without a definition, allows nothing).
    void SetAbilities(CompoundGun& gun);
    void SetAbilities(IAbility* primaryAbility, bool primaryAbilityAllowed, IAbility* secondaryAbility,
                      bool secondaryAbilityAllowed);
    void SetAbilityButtonsInteractable(bool value);
    void SetAbilityButtonsInteractableOverride(bool isOverriden, bool value);
    IAbility* primaryAbility() const {
        return primaryAbilityButton ? primaryAbilityButton->ability() : nullptr;
    }
    IAbility* secondaryAbility() const {
        return secondaryAbilityButton ? secondaryAbilityButton->ability() : nullptr;
    }
    void Show() {
        _shown = true;
        gameObject().SetActive(true);
    }
    void Hide() {
        _shown = false;
        gameObject().SetActive(false);
    }

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _worldCamera;
    engine::Ref<engine::TextLabel> _zoomButtonRichText;
    bool _shown = false;
};

}  // namespace game
