/*
 * Runs the tower menu around one piece of state, the selected item. Clicks, controller steps and
 * OnEnable go through SetSelectedMenuItem, which repaints the tiles, moves the buy panel and
 * restarts its fade; OnFrame then carries the fade and the glow forward and reads the input.
 * Whether a click has an effect depends on IsUnlocked, which asks the current mission. Show and
 * Hide belong together: Show narrows the GUI camera to the menu's layer, and Hide restores the
 * camera's initial mask. A mouse press outside or a cancel starts a fade instead of calling Hide.
 */
#include "game/combat/TowerSpawnerMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputPlayer.h"
#include "engine/time/Time.h"
#include "game/camera/GUICamera.h"
#include "game/combat/Tower.h"
#include "game/controls/JoystickController.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Constants.h"
#include "game/ui/kit/AutoSelectElement.h"

namespace game {

bool TowerSpawnerMenu::IsUnlocked(const RadialMenuItem& item) {
    // An item without a tower counts as locked.
    const Tower* tower = item.towerTemplate.get();
    // Without a mission or its definition every tower counts as locked. A true result also
    // guarantees a non-null towerTemplate, which OnStarted and ShowCostOrLock rely on when they
    // dereference it.
    const MissionController* mission = MissionController::instance.get();
    const MissionDefinition* definition = mission ? mission->missionDefinition.get() : nullptr;
    return tower && definition && definition->IsTowerUnlocked(tower->towerType);
}

engine::EventSystem* TowerSpawnerMenu::eventSystem() const {
    if (engine::EventSystem* events = _eventSystem.get()) return events;
    return engine::EventSystem::current();
}

void TowerSpawnerMenu::OnCreate() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    _canvas = gameObject().GetComponent<engine::Canvas>();
    _fadeInOut = gameObject().GetComponent<FadeInOut>();
    if (engine::CanvasGroup* group = _buyPanelCanvasGroup.get())
        _buyPanelLabel = group->gameObject().GetComponentInChildren<engine::TextLabel>(true);
    DisableNavigation();
    // Show and Hide set this flag first, so finding it false means the object was created without
    // either having been called.
    if (!_anyInteractionRequested)
        engine::Log::Error("TowerSpawnerMenu '" + gameObject().name +
                               "' was left active in the scene; deactivate it in the 'Core' template object.",
                           &gameObject());
}

// OnFrame steps through the grid itself. With the buttons' own navigation left on, one controller
// press could move the focus a second time.
void TowerSpawnerMenu::DisableNavigation() {
    for (RadialMenuItem* item : {_buttonCannonTower.get(), _buttonGaussTower.get(), _buttonFreezeTower.get(),
                                 _buttonMortarTower.get()})
        if (engine::Button* b = item ? item->button() : nullptr) b->navigation.mode = engine::Navigation::Mode::None;
}

void TowerSpawnerMenu::OnStarted() {
    RadialMenu::OnStarted();
    for (const auto& entry : menuItems()) {
        RadialMenuItem* item = entry.get();
        engine::Image* icon = item ? item->iconImage.get() : nullptr;
        if (!icon) continue;
        icon->sprite = IsUnlocked(*item) ? item->towerTemplate->icon : _towerLockedIcon;
        icon->SetNativeSize();
    }
    // A pass of its own, because the loop above skips tiles without an icon image and those still
    // need their cost or lock sign.
    for (const auto& entry : menuItems())
        if (RadialMenuItem* item = entry.get()) ShowCostOrLock(*item);
}

void TowerSpawnerMenu::ShowCostOrLock(RadialMenuItem& item) {
    // A tile tells what its tower costs, or that it is locked: the player sees why a tile
    // cannot be pressed before trying it.
    const bool unlocked = IsUnlocked(item);
    engine::Transform& tile = item.transform();
    if (engine::Transform* cost = tile.Find("Cost")) {
        cost->gameObject().SetActive(unlocked);
        // A locked tile leaves the label's text untouched; its whole "Cost" branch has just been
        // hidden.
        if (engine::Transform* value = unlocked ? cost->Find("Value") : nullptr)
            if (auto* label = value->gameObject().GetComponent<engine::TextLabel>())
                label->text = Constants::Strings::numbers(item.towerTemplate->cost);
    }
    if (engine::Transform* locked = tile.Find("Locked")) locked->gameObject().SetActive(!unlocked);
}

void TowerSpawnerMenu::OnEnable() {
    // A reopened menu keeps the last selection; the default button serves only when there is none.
    // Selecting the same item again is not wasted, as it restarts the buy panel's fade.
    RadialMenuItem* selection = _selectedMenuItem ? _selectedMenuItem.get() : _defaultButton.get();
    if (selection) AutoSelectElement::ForceSelectSelectable(selection->button());
    SetSelectedMenuItem(selection);
}

// Passing null clears the selection: the tiles go to their unselected look, the buy panel is
// deactivated and the info dialog hides.
void TowerSpawnerMenu::SetSelectedMenuItem(RadialMenuItem* item) {
    for (const auto& entry : menuItems()) {
        RadialMenuItem* each = entry.get();
        engine::Button* b = each ? each->button() : nullptr;
        if (!b) continue;
        // Set ahead of the lock check, because locked tiles need this colour too. The selection
        // colour and the scale change below are for unlocked tiles only.
        b->colors.disabledColor = _lockedTowerColor;
        if (!IsUnlocked(*each)) continue;
        if (engine::Graphic* image = b->targetGraphic.get()) image->color = each == item ? _selectedTowerColor : _nonSelectedTowerColor;
        each->SetIsSelected(each == item);
    }
    if (item)
        if (engine::RectTransform* panel = _buyPanel.get())
            if (engine::RectTransform* at = item->rectTransform()) panel->anchoredPosition = at->anchoredPosition;
    if (engine::CanvasGroup* group = _buyPanelCanvasGroup.get()) {
        // The panel starts invisible and OnFrame raises its alpha from the start time stored
        // below, so a change of selection fades it in anew at its new place.
        group->alpha = 0.0f;
        group->gameObject().SetActive(item != nullptr);
    }
    _buyPanelFadeInStartTime = item ? engine::Time::realtimeSinceStartup() : -1.0f;
    _selectedMenuItem = item;
    RefreshTowerInfoDialog();
}

// Works from the stored selection, so SetSelectedMenuItem must assign that before calling here.
// The lock state plays no part: a locked tower that is selected still shows its info.
void TowerSpawnerMenu::RefreshTowerInfoDialog() {
    RadialMenuItem* item = _selectedMenuItem.get();
    if (!item || !item->towerTemplate) {
        _towerInfoDialog.Hide();
        return;
    }
    _towerInfoDialog.Refresh(item->towerTemplate->towerType);
    _towerInfoDialog.Show();
}

void TowerSpawnerMenu::OnItemClick(RadialMenuItem& item) {
    if (!IsUnlocked(item)) return;
    // The selection may also come from OnEnable or the controller, so the very first click on such
    // a tile already goes to the base class.
    if (&item == _selectedMenuItem.get())
        RadialMenu::OnItemClick(item);
    else
        SetSelectedMenuItem(&item);
}

void TowerSpawnerMenu::Show() {
    // Must come before the base call: an OnCreate that runs while the flag is still false logs an
    // error.
    _anyInteractionRequested = true;
    if (GUICamera* gui = GUICamera::instance.get())
        if (engine::Camera* camera = gui->camera())
            camera->cullingMask = engine::LayerMask::GetMask({"UI (Tower Spawner Menu)"});
    GameController::MakeSingleCanvasVisible(gameObject().GetComponent<engine::Canvas>());
    RadialMenu::Show();
}

void TowerSpawnerMenu::Hide() {
    _anyInteractionRequested = true;
    RadialMenu::Hide();
    GameController::MakeSingleCanvasVisible(nullptr);
    if (GUICamera* gui = GUICamera::instance.get())
        if (engine::Camera* camera = gui->camera()) camera->cullingMask = gui->initialCullingMask();
}

// A step onto a missing or non-interactable button leaves the selection where it is; it does not
// skip to a tile beyond. On success the event system's focus and the menu's own selection change
// together, so that they keep naming the same tile.
void TowerSpawnerMenu::MoveSelection(RadialMenuItem* target) {
    if (!target) return;
    engine::Button* b = target->button();
    if (!b || !b->IsInteractable()) return;
    if (engine::EventSystem* events = eventSystem()) events->SetSelectedGameObject(&b->gameObject());
    SetSelectedMenuItem(target);
}

void TowerSpawnerMenu::OnFrame() {
    const float now = engine::Time::realtimeSinceStartup();
    // 1. A mouse press outside the menu closes it.
    if (engine::Input::GetMouseButtonDown(0)) {
        // The area test needs the camera that draws the menu, since the mouse position is in
        // screen pixels.
        const engine::Vector3 mouse = engine::Input::mousePosition();
        GUICamera* gui = GUICamera::instance.get();
        engine::RectTransform* area = _menuArea.get();
        if (area && !area->ContainsScreenPoint(engine::Vector2(mouse.x, mouse.y), gui ? gui->camera() : nullptr))
            if (FadeInOut* fade = _fadeInOut.get()) fade->FadeOut(false);
    }
    // 2. The buy panel fades in.
    if (_buyPanelFadeInStartTime >= 0.0f)
        if (engine::CanvasGroup* group = _buyPanelCanvasGroup.get()) {
            // Progress from 0 to 1: with a duration of 0.5, t is 0.4 after 0.2 seconds. A duration
            // of 0 gives 1 at once.
            const float t = _buyPanelFadeInDuration > 0.0f
                                ? std::clamp((now - _buyPanelFadeInStartTime) / _buyPanelFadeInDuration, 0.0f, 1.0f)
                                : 1.0f;
            group->alpha = _buyPanelFadeInCurve.Evaluate(t);
            // The end is judged by the curve's value, not by t, so the curve has to reach 1 for
            // the fade to stop being evaluated.
            if (group->alpha >= 1.0f) _buyPanelFadeInStartTime = -1.0f;
        }
    // 3. Its text glows.
    if (engine::CanvasGroup* group = _buyPanelCanvasGroup.get())
        if (group->gameObject().activeInHierarchy())
            if (engine::TextLabel* label = _buyPanelLabel.get())
                label->color = _buyPanelGlowGradient.Evaluate((std::sin(_buyPanelGlowFrequency * now) + 1.0f) * 0.5f);
    // 4. The controller moves the selection on the grid, one step per press.
    if (JoystickController::IsAnyJoystickConnected()) {
        engine::EventSystem* events = eventSystem();
        // Controller input needs a focused element; if the focus was lost, it returns to the
        // default button. The menu's own selection is not changed by this.
        if (events && !events->currentSelectedGameObject() && _defaultButton)
            AutoSelectElement::ForceSelectSelectable(_defaultButton->button());
        RadialMenuItem* current = _selectedMenuItem.get();
        const engine::InputPlayer& player = engine::InputMapping::Current().player();
        const float horizontal = player.GetAxis("UIHorizontal");
        const float horizontalTime = player.GetAxisTimeActive("UIHorizontal");
        const float vertical = player.GetAxis("UIVertical");
        const float verticalTime = player.GetAxisTimeActive("UIVertical");
        // Acting only while the axis's active time is still 0 keeps a held stick from stepping
        // again on each frame.
        if (horizontal != 0.0f && horizontalTime == 0.0f) {
            if (horizontal < 0.0f) {
                if (current == _buttonGaussTower.get()) MoveSelection(_buttonCannonTower.get());
                else if (current == _buttonMortarTower.get()) MoveSelection(_buttonFreezeTower.get());
            } else {
                if (current == _buttonCannonTower.get()) MoveSelection(_buttonGaussTower.get());
                else if (current == _buttonFreezeTower.get()) MoveSelection(_buttonMortarTower.get());
            }
            // Read again so that a diagonal press makes both steps: from Cannon, right leads to
            // Gauss and down then leads on to Mortar. If the step to Gauss was refused, down leads
            // from Cannon to Freeze.
            current = _selectedMenuItem.get();
        }
        if (vertical != 0.0f && verticalTime == 0.0f) {
            if (vertical < 0.0f) {
                if (current == _buttonCannonTower.get()) MoveSelection(_buttonFreezeTower.get());
                else if (current == _buttonGaussTower.get()) MoveSelection(_buttonMortarTower.get());
            } else {
                if (current == _buttonFreezeTower.get()) MoveSelection(_buttonCannonTower.get());
                else if (current == _buttonMortarTower.get()) MoveSelection(_buttonGaussTower.get());
            }
        }
    }
    // 5. Cancel: Escape too, not only an accepted controller (a pad that was not accepted has
    // its maps off).
    if (engine::InputMapping::Current().player().GetButtonDown("UICancel") &&
        GameController::FilterOverlayDialogInput(this))
        if (FadeInOut* fade = _fadeInOut.get()) fade->FadeOut(false);
}

}  // namespace game
