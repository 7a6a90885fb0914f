#include "game/controls/JoystickController.h"

#include <string>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapping.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIInputModule.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/SplineController.h"
#include "game/camera/SplineStop.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/TowerSpawner.h"
#include "game/missions/MissionController.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerPersistent.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/StationList.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/kit/RadialMenuItem.h"
#include "game/ui/menus/Menu.h"

namespace game {

namespace {

// The five authored rule sets, in the order of the modes Touch .. FPS.
constexpr const char* kRuleSetTags[5] = {"TouchMode", "CampaignMapMode", "UIMode", "TDMode", "FPSMode"};
// The remapping page adds and removes this one while it is open.
constexpr const char* kTemporaryRuleSetTag = "MapControlsView Temporary";
// The preparation canvas's start-wave button, by the scene's name for it.
constexpr const char* kStartWaveButtonName = "StartWaveButton";

engine::InputPlayer& Player() {
    return engine::InputMapping::Current().player();
}

void SetHighlighted(engine::GameObject* object, engine::Color colour) {
    if (!object) return;
    if (auto* selectable = object->GetComponent<engine::Selectable>())
        selectable->colors.highlightedColor = colour;
}

// The focus tint; a radial menu's items keep their own highlight.
void TintGrey(engine::GameObject* object) {
    if (!object || object->GetComponent<RadialMenuItem>()) return;
    SetHighlighted(object, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

bool BuildMenuOpen() {
    TowerSpawner* spawner = TowerSpawner::instance.get();
    engine::Behaviour* menu = spawner ? spawner->buildMenu() : nullptr;
    return menu && menu->isActiveAndEnabled();
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

}  // namespace

bool JoystickController::IsAnyJoystickConnected(bool ignoreBlock) {
    const int64_t frame = engine::Time::frameCount();
    engine::World& world = engine::World::Current();
    if (frame != _isAnyJoystickConnectedFrameCount || &world != _cachedWorld) {
        _isAnyJoystickConnectedFrameCount = frame;
        _cachedWorld = &world;
        _isAnyJoystickConnected = false;
        for (const engine::Controller& j : engine::InputMapping::Of(world).player().joysticks())
            if (j.enabled && j.isConnected) {
                _isAnyJoystickConnected = true;
                break;
            }
    }
    if (!ignoreBlock && (!_blockControllerControls || *_blockControllerControls)) return false;
    return _isAnyJoystickConnected;
}

void JoystickController::ResetStaticState() {
    _blockControllerControls.reset();
    _isAnyJoystickConnected = false;
    _isAnyJoystickConnectedFrameCount = -1;
    _cachedWorld = nullptr;
}

void JoystickController::OnCreate() {
    // 1.-2. The rule sets by tag; a later one of a tag replaces an earlier one.
    for (const engine::MapEnablerRuleSet& set : Player().mapEnabler().ruleSets()) {
        if (set.tag == kTemporaryRuleSetTag) continue;  // the remapping page's, while it is open
        bool known = false;
        for (int i = 0; i < 5; ++i)
            if (set.tag == kRuleSetTags[i]) _ruleSetFound[i] = known = true;
        if (!known) throw IndexOutOfRangeError("Unhandled rule set " + set.tag + ".");
    }
    // 3. Each missing one by name; the layer goes on without it.
    for (int i = 0; i < 5; ++i)
        if (!_ruleSetFound[i])
            engine::Log::Error(std::string(kRuleSetTags[i]) + " rule set not found.", &gameObject());
}

void JoystickController::OnStart() {
    _eventSystem = engine::EventSystem::current();
}

engine::EventSystem* JoystickController::eventSystem() {
    if (!_eventSystem) _eventSystem = engine::EventSystem::current();
    return _eventSystem.get();
}

JoystickController::InteractionMode JoystickController::GetDesiredInteractionMode(bool connected) {
    if (!connected) return InteractionMode::Touch;
    if (GameController::AnyOverlayDialogsVisible()) return InteractionMode::UI;
    if (CampaignMapController::instance) return InteractionMode::CampaignMap;
    MissionController* mission = MissionController::instance.get();
    if (!mission || mission->missionState != MissionState::Unresolved) return InteractionMode::UI;
    switch (mission->missionStage) {
        case MissionStage::Conflict:
            return InteractionMode::FPS;
        case MissionStage::Preparation:
            return BuildMenuOpen() ? InteractionMode::UI : InteractionMode::TD;
    }
    throw ArgumentOutOfRangeError("missionStage", static_cast<long long>(mission->missionStage));
}

void JoystickController::SetInteractionMode(InteractionMode mode) {
    const int m = static_cast<int>(mode);
    if (m < 0 || m > 5) throw ArgumentOutOfRangeError("interactionMode", static_cast<long long>(m));
    engine::MapEnabler& enabler = Player().mapEnabler();
    for (engine::MapEnablerRuleSet& set : enabler.ruleSets())
        for (int i = 0; i < 5; ++i)
            if (set.tag == kRuleSetTags[i]) set.enabled = m == i + 1;
    enabler.Apply();
}

void JoystickController::OnFrame() {
    // 1.-3. The mode for the hardware alone; the question when a controller mode first applies.
    const bool connected = IsAnyJoystickConnected(true);
    InteractionMode desired = GetDesiredInteractionMode(connected);
    if (desired != _interactionMode) {
        if (_blockControllerControls) {
            if (*_blockControllerControls) desired = InteractionMode::Touch;
        } else if (desired != InteractionMode::Touch) {
            GameController* app = GameController::instance.get();
            GameControllerPersistent* persistent = app ? app->persistentInstance() : nullptr;
            ControllerConnectionConfirmationDialog* dialog =
                persistent ? persistent->controllerConnectionConfirmationDialog() : nullptr;
            if (dialog && !dialog->gameObject().activeSelf()) dialog->Show();
            desired = InteractionMode::Touch;
        }
        if (desired != _interactionMode) {
            SetInteractionMode(desired);
            _interactionMode = desired;
        }
    }
    // 4.-5. The focus tint is for a usable controller. The actions are dispatched whatever
    // plays: the rule sets keep the keyboard's and the mouse's maps on in every mode and a
    // pad's off until it is accepted (refused or unanswered, it is disabled), so an action the
    // input map reports comes from a device the player may use.
    const bool usable = connected && _blockControllerControls && !*_blockControllerControls;
    UpdateSelection(usable);
    UpdateGeneralControls();
    UpdateMissionControls();
    UpdateVirtualCursor();
}

void JoystickController::UpdateSelection(bool usable) {
    if (!usable) return;
    engine::EventSystem* events = eventSystem();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const bool overlay = GameController::AnyOverlayDialogsVisible();
    DialogContext* top = overlay ? GameController::GetTopOverlayDialog() : nullptr;
    // 2. A top overlay that takes no focus clears it.
    if (top && top->nonSelectable()) {
        SetHighlighted(selected, engine::Color::white);
        if (events && selected) events->SetSelectedGameObject(nullptr);
        return;
    }
    // 3. A new focus: the old one restored, the new one tinted.
    if (selected && selected != _previousSelectedElement.get()) {
        SetHighlighted(_previousSelectedElement.get(), engine::Color::white);
        _previousSelectedElement = selected;
        TintGrey(selected);
        return;
    }
    if (selected) return;
    // 4. No focus: the previous one again when it may have it; else the top overlay's
    //    automatic focus, where it has one.
    engine::GameObject* previous = _previousSelectedElement.get();
    if (previous && (!overlay || !top || IsUnder(previous, &top->gameObject()))) {
        if (events) events->SetSelectedGameObject(previous);
        TintGrey(previous);
        return;
    }
    if (!previous && !overlay) return;
    if (!top) return;
    if (auto* autoSelect = top->gameObject().GetComponentInChildren<AutoSelectElement>(true)) {
        autoSelect->Select();
        if (engine::Selectable* selectable = autoSelect->selectable()) TintGrey(&selectable->gameObject());
    }
}

void JoystickController::UpdateGeneralControls() {
    // The open menu is an overlay dialog itself: it closes on its own cancel.
    if (!Player().GetButtonDown("Toggle Menu Visibility") || GameController::AnyOverlayDialogsVisible())
        return;
    // A key that is cancel as well (Escape) closes the open build menu, and only that.
    if (Player().GetButtonDown("UICancel") && BuildMenuOpen()) return;
    GameController* app = GameController::instance.get();
    GameControllerRecurrent* recurrent = app ? app->recurrentInstance() : nullptr;
    Menu* menu = recurrent ? recurrent->canvasMenuInstance() : nullptr;
    if (menu) app->SetIsMenuOpen(!menu->gameObject().activeInHierarchy());
}

void JoystickController::UpdateMissionControls() {
    // Nothing under the menu or a dialog (both overlay dialogs), nor while the game is paused.
    if (TimeController::isPaused() || GameController::AnyOverlayDialogsVisible()) return;
    MissionController* mission = MissionController::instance.get();
    if (!mission || mission->missionState != MissionState::Unresolved) return;
    engine::InputPlayer& player = Player();
    switch (mission->missionStage) {
        case MissionStage::Conflict: {
            if (!mission->joystick) return;  // not even the objectives toggle
            CameraNavigator* navigator = CameraNavigator::instance.get();
            GunnerCameraGui* gui = navigator ? navigator->gunnerCameraGuiInstance() : nullptr;
            TVMissileCamera* missileCamera = navigator ? navigator->tvMissileCameraInstance() : nullptr;
            const bool missileCameraRendering =
                missileCamera && missileCamera->camera() && navigator->currentCamera() == missileCamera->camera();
            if (gui && !missileCameraRendering) {
                if (AbilityButton* b = gui->primaryAbilityButton.get()) {
                    if (player.GetButtonDown("Primary Fire") && !PressedOnInterfaceControl()) b->Activate();
                    if (player.GetButtonUp("Primary Fire")) b->Deactivate();
                }
                if (AbilityButton* b = gui->secondaryAbilityButton.get()) {
                    if (player.GetButtonDown("Secondary Fire")) b->Activate();
                    if (player.GetButtonUp("Secondary Fire")) b->Deactivate();
                }
                if (player.GetButtonDown("Toggle Zoom"))
                    if (engine::Button* zoom = gui->zoomButton()) zoom->onClick.Invoke();
                if (player.GetButtonDown("Select Weapon 1")) TrySelectWeapon(0);
                if (player.GetButtonDown("Select Weapon 2")) TrySelectWeapon(1);
                if (player.GetButtonDown("Select Weapon 3")) TrySelectWeapon(2);
                if (player.GetButtonDown("Move To Previous Station")) MoveToStation(-1);
                if (player.GetButtonDown("Move To Next Station")) MoveToStation(+1);
            }
            break;
        }
        case MissionStage::Preparation:
            if (player.GetButtonDown("Start Wave")) PressStartWaveButton(*mission);
            break;
        default:
            throw ArgumentOutOfRangeError("missionStage", static_cast<long long>(mission->missionStage));
    }
    if (player.GetButtonDown("Toggle Objectives Overview Visibility"))
        if (ObjectivesOverview* overview = mission->objectivesOverview.get())
            if (HorizontalDragMenu* panel = overview->horizontalDragMenu()) panel->Toggle();
}

bool JoystickController::PressedOnInterfaceControl() {
    // The left button fires too; a click that goes down on one of the interface's own controls
    // (the fire button, the stick, the weapon list, the menu button) is theirs alone.
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    engine::EventSystem* events = eventSystem();
    engine::UIInputModule* module = events ? events->currentInputModule() : nullptr;
    engine::GameObject* under = module ? module->ObjectUnderPointer(-1) : nullptr;
    return under && (engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(under) ||
                     engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(under));
}

void JoystickController::PressStartWaveButton(MissionController& mission) {
    // Not while the build menu is open: it holds the preparation's input.
    if (BuildMenuOpen()) return;
    engine::Canvas* canvas = mission.canvasStage1.get();
    engine::Transform* found = canvas ? canvas->transform().Find(kStartWaveButtonName) : nullptr;
    engine::Button* button = found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
    // Pressed as a click presses it: only while it is shown and takes input (not while the
    // preparation canvas fades out).
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return;
    // A key that submits the focused control this frame pressed that control instead (the
    // focus is the start button itself after a click on it: pressed once, not twice).
    engine::InputPlayer& player = Player();
    engine::EventSystem* events = eventSystem();
    if (engine::GameObject* focus = events ? events->currentSelectedGameObject() : nullptr)
        if (player.GetButtonDown("UISubmit") && focus->activeInHierarchy())
            if (auto* selectable = focus->GetComponent<engine::Selectable>();
                selectable && selectable->IsInteractable())
                return;
    button->onClick.Invoke();
}

void JoystickController::TrySelectWeapon(int index) {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCameraGui* gui = navigator ? navigator->gunnerCameraGuiInstance() : nullptr;
    WeaponList* list = gui ? gui->weaponList.get() : nullptr;
    if (!list || index >= list->itemCount()) return;
    engine::Toggle* toggle = list->ItemToggle(index);
    if (toggle && toggle->isActiveAndEnabled()) toggle->SetIsOn(!toggle->isOn());
}

int JoystickController::StepStationIndex(int current, int count, int step) {
    if (count <= 0) return -1;  // no stops: no move
    if (current < 0) return step < 0 ? count - 1 : 0;
    return ((current + step) % count + count) % count;
}

void JoystickController::MoveToStation(int step) {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    GunnerCameraGui* gui = navigator ? navigator->gunnerCameraGuiInstance() : nullptr;
    StationList* list = gui ? gui->stationList.get() : nullptr;
    SplineController* rail = list ? list->splineController.get() : nullptr;
    if (!rail) return;
    // The list's stations are the rail's, by position; the list gathers them when it is built,
    // after every station is live.
    const auto& stops = list->splineStops();
    int current = -1;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i].get() == rail->targetSplineStop()) current = static_cast<int>(i);
    const int next = StepStationIndex(current, static_cast<int>(stops.size()), step);
    if (next < 0) return;
    const SplineStop* stop = stops[static_cast<size_t>(next)].get();
    // The list moves the rail, as a click on its item does.
    if (const auto* items = list->items())
        for (const auto& meta : *items) {
            const auto* parameter = std::any_cast<engine::Ref<SplineStop>>(&meta->parameter);
            if (!parameter || parameter->get() != stop) continue;
            if (engine::Toggle* toggle = meta->itemInstance.get()) toggle->SetIsOn(true);
            return;
        }
}

void JoystickController::UpdateVirtualCursor() {
    const bool td = _interactionMode == InteractionMode::TD;
    if (engine::Canvas* canvas = canvasVirtualCursor.get())
        if (canvas->gameObject().activeSelf() != td) SetCursorVisible(td);
    if (TouchPanCameraScript* panner = TouchPanCameraScript::instance.get())
        panner->SetPanningMode(td ? PanningMode::PointerNearEdge : PanningMode::DragAndDrop);
}

void JoystickController::SetCursorVisible(bool visible) {
    engine::Canvas* canvas = canvasVirtualCursor.get();
    if (!canvas) return;
    canvas->gameObject().SetActive(visible);
    if (visible) return;
    if (!engine::Cursor::visible()) engine::Cursor::SetVisible(true);
    // No hover highlight stays behind under the hidden cursor.
    engine::EventSystem* events = eventSystem();
    engine::UIInputModule* module = events ? events->currentInputModule() : nullptr;
    if (engine::GameObject* under = module ? module->ObjectUnderPointer(-1) : nullptr) {
        engine::PointerEventData data;
        data.eventSystem = events;
        engine::ExecuteEvents::Execute<engine::IPointerExitHandler>(
            under, data,
            [](engine::IPointerExitHandler& h, engine::PointerEventData& d) { h.OnPointerExit(d); });
    }
}

}  // namespace game
