/*
 * Connects the gunner display's canvas, camera, lists and buttons, and passes state on to them.
 * Creation reports missing required buttons and hides the display unless it was already shown;
 * start binds the canvas, and Attach supplies the zoom action, stations and selector. Canvas and
 * camera may be set in either order, since each setter updates the canvas's camera. A gun's
 * abilities are checked against the mission's allowed types before they reach the buttons.
 */
#include "game/ui/hud/GunnerCameraGui.h"

#include "game/camera/GUICamera.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/IGun.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"

namespace game {

namespace {
IAbility* FireAbilityOf(IGun* gun) {
    return gun ? gun->GetFireAbility() : nullptr;
}
bool Allowed(GunType allowed, IGun* gun) {
    // Gun types are bit flags and one shared bit is enough: a mask of 5 (binary 101) allows type 4
    // but not type 2. A type of 0 shares no bit with any mask, so it is refused.
    return gun && (static_cast<int>(allowed) & static_cast<int>(gun->gunType())) != 0;
}
}  // namespace

void GunnerCameraGui::OnCreate() {
    if (!_zoomButton) engine::Log::Error("Field 'zoomButton' is null.", &gameObject());
    if (!primaryAbilityButton) engine::Log::Error("Field 'primaryAbilityButton' is null.", &gameObject());
    // A first Show activates (and so creates) an inactive display: it stays shown.
    if (!_shown) Hide();
}

void GunnerCameraGui::OnStart() {
    SetCanvas(gameObject().GetComponent<engine::Canvas>());
}

void GunnerCameraGui::SetCanvas(engine::Canvas* value) {
    // The canvas is stored first because worldCamera() may go through SetWorldCamera, which writes
    // to the stored canvas.
    _canvas = value;
    if (value) value->worldCamera = worldCamera();
}

engine::Camera* GunnerCameraGui::worldCamera() {
    // The interface camera is looked up on demand and kept once found; while there is none, each
    // call tries again and null is returned.
    if (!_worldCamera)
        if (GUICamera* gui = GUICamera::instance.get())
            if (engine::Camera* camera = gui->camera()) SetWorldCamera(camera);
    return _worldCamera.get();
}

void GunnerCameraGui::SetWorldCamera(engine::Camera* value) {
    _worldCamera = value;
    if (engine::Canvas* c = _canvas.get()) c->worldCamera = value;
}

engine::TextLabel* GunnerCameraGui::zoomButtonRichText() {
    // The search includes inactive children, and it repeats on later calls until a label is found.
    if (!_zoomButtonRichText && _zoomButton)
        _zoomButtonRichText = _zoomButton->gameObject().GetComponentInChildren<engine::TextLabel>(true);
    return _zoomButtonRichText.get();
}

void GunnerCameraGui::Attach(std::function<void()> zoomOnClick, engine::Transform* stationsRoot,
                             SplineController* splineController, WeaponSelector* weaponSelector) {
    if (StationList* list = stationList.get()) {
        list->stationsRoot = stationsRoot;
        list->splineController = splineController;
    }
    // Each call adds another listener, so attaching twice would run the zoom action twice per
    // click.
    if (_zoomButton && zoomOnClick) _zoomButton->onClick.AddListener(std::move(zoomOnClick));
    if (WeaponList* list = weaponList.get()) list->SetWeaponSelector(weaponSelector);
}

void GunnerCameraGui::SetAbilities(CompoundGun& gun) {
    // The mask starts empty, so without a mission definition both guns are refused instead of
    // allowed.
    GunType allowed = static_cast<GunType>(0);
    MissionController* mission = MissionController::instance.get();
    if (mission && mission->missionDefinition)
        allowed = mission->missionDefinition->allowedGuns;
    else
        engine::Log::Error(
            "The gunner display has no mission definition to read the allowed guns from; "
            "no ability is allowed",
            &gameObject());
    SetAbilities(FireAbilityOf(gun.primaryGun()), Allowed(allowed, gun.primaryGun()),
                 FireAbilityOf(gun.secondaryGun()), Allowed(allowed, gun.secondaryGun()));
}

void GunnerCameraGui::SetAbilities(IAbility* primaryAbility, bool primaryAbilityAllowed,
                                   IAbility* secondaryAbility, bool secondaryAbilityAllowed) {
    if (AbilityButton* p = primaryAbilityButton.get()) {
        p->SetInteractable(primaryAbilityAllowed);
        p->SetAbility(primaryAbility);
    }
    if (AbilityButton* s = secondaryAbilityButton.get()) {
        s->SetInteractable(secondaryAbilityAllowed);
        s->SetAbility(secondaryAbility);
        // A secondary ability that isn't allowed hides its whole button, while the primary button
        // stays visible and is just made non-interactable.
        s->gameObject().SetActive(secondaryAbilityAllowed);
    }
}

void GunnerCameraGui::SetAbilityButtonsInteractable(bool value) {
    if (AbilityButton* p = primaryAbilityButton.get()) p->SetInteractable(value);
    if (AbilityButton* s = secondaryAbilityButton.get()) s->SetInteractable(value);
}

void GunnerCameraGui::SetAbilityButtonsInteractableOverride(bool isOverriden, bool value) {
    for (AbilityButton* b : {primaryAbilityButton.get(), secondaryAbilityButton.get()}) {
        if (!b) continue;
        // The flag is set before the value, so SetInteractableOverride already runs under the new
        // override mode.
        b->isInteractableOverriden = isOverriden;
        b->SetInteractableOverride(value);
    }
}

}  // namespace game
