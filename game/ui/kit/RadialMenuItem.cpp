/*
 * Drives one tower button of the build menu. Enabling it resets the selection and works out
 * whether the tower can be built; selecting it only records a start time, from which the frame
 * update scales the icon between the menu's two sizes.
 */
#include "game/ui/kit/RadialMenuItem.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawnerMenu.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"

namespace game {

engine::Button* RadialMenuItem::button() {
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    return _button.get();
}

engine::RectTransform* RadialMenuItem::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

void RadialMenuItem::OnCreate() {
    button();
    rectTransform();
    _towerSpawnerMenu = gameObject().GetComponentInParent<TowerSpawnerMenu>(true);
}

// A missing template, mission or definition counts as unavailable. The cost may use up the budget
// exactly: with 100 left, a tower at 100 is available and one at 101 is not.
bool RadialMenuItem::ComputeAvailability() const {
    const Tower* tower = towerTemplate.get();
    const MissionController* mission = MissionController::instance.get();
    if (!tower || !mission) return false;
    const MissionDefinition* definition = mission->missionDefinition.get();
    if (!definition || !definition->IsTowerUnlocked(tower->towerType)) return false;
    return mission->remainingEnergyBudget - tower->cost >= 0;
}

void RadialMenuItem::OnEnable() {
    // A negative start time means that no animation is running. The icon is set straight to its
    // unselected scale below, so reopening does not replay a shrink.
    _isSelectedAnimationStartTime = -1.0f;
    _isSelected = false;
    if (engine::Image* icon = iconImage.get())
        if (TowerSpawnerMenu* menu = _towerSpawnerMenu.get()) icon->transform().SetLocalScale(menu->isNotSelectedScale);
    SetIsAvailable(ComputeAvailability());
}

void RadialMenuItem::SetIsAvailable(bool value) {
    if (value == _isAvailable) return;
    if (engine::Button* b = button()) {
        // The fade is set to zero before the state is refreshed, so that the new look does not
        // blend in.
        b->colors.fadeDuration = 0.0f;
        b->interactable = value;
        b->UpdateSelectionState();
    }
    _isAvailable = value;
}

void RadialMenuItem::SetIsSelected(bool value) {
    // Repeating the current value keeps the start time, so a caller may set it every frame without
    // restarting the animation.
    if (value != _isSelected) _isSelectedAnimationStartTime = engine::Time::realtimeSinceStartup();
    _isSelected = value;
}

void RadialMenuItem::OnFrame() {
    if (_isSelectedAnimationStartTime < 0.0f) return;
    TowerSpawnerMenu* menu = _towerSpawnerMenu.get();
    engine::Image* icon = iconImage.get();
    if (!menu || !icon) {
        _isSelectedAnimationStartTime = -1.0f;
        return;
    }
    // With a duration of 0.2, 0.05 seconds after the start gives 0.25. A duration of zero or less
    // goes straight to 1 and avoids the division.
    const float t = menu->scaleAnimationDuration > 0.0f
                        ? std::clamp((engine::Time::realtimeSinceStartup() - _isSelectedAnimationStartTime) /
                                         menu->scaleAnimationDuration,
                                     0.0f, 1.0f)
                        : 1.0f;
    const engine::Vector3 from = _isSelected ? menu->isNotSelectedScale : menu->isSelectedScale;
    const engine::Vector3 to = _isSelected ? menu->isSelectedScale : menu->isNotSelectedScale;
    // Unclamped, so a curve that goes beyond 0 to 1 can overshoot either scale.
    icon->transform().SetLocalScale(engine::LerpUnclamped(from, to, menu->scaleAnimationCurve.Evaluate(t)));
    // Ends only after the scale for 1 has been written, so the icon rests on the curve's final
    // value.
    if (t >= 1.0f) _isSelectedAnimationStartTime = -1.0f;
}

}  // namespace game
