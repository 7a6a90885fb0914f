/*
 * Keeps the list of enabled controls, derives each control's visual state from its flags and the
 * groups above it, and moves the selection between controls. Event handlers set a flag and call
 * `UpdateSelectionState`, which picks one state by priority and tints the target graphic when that
 * state changed. A move event looks for a neighbour, either linked by hand or scored from the
 * shared list, and hands it to the event system. The list holds raw pointers, so a control must
 * leave it when disabled and when destroyed.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> list = [] {
        std::vector<Selectable*> v;
        v.reserve(256);
        return v;
    }();
    return list;
}
void Unregister(Selectable* s) {
    auto& list = Registry();
    // Does nothing when the control is not in the list, so disabling and then destroying it may
    // both call this.
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

Rect ScreenRectOf(const Selectable& s) {
    const auto* rect = s.gameObject().GetComponent<RectTransform>();
    if (rect) return rect->screenRect();
    // Without a rectangle the control counts as a point at its transform's position, so it can
    // still be found by direction.
    const Vector3 p = s.transform().position();
    return Rect{p.x, p.y, 0.0f, 0.0f};
}
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() {
    return Registry();
}

void Selectable::OnEnable() {
    auto& list = Registry();
    // Keeps a control from being listed twice if it is enabled again without a disable between.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    CanvasUpdate::Ensure(World::Current());
    // `OnDisable` clears the flag, so a control that is still the selected object has to pick it
    // up again here.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        hasSelection = true;
    UpdateSelectionState();
}

void Selectable::OnDisable() {
    Unregister(this);
    // Cleared together so that a control disabled under the pointer or while pressed does not come
    // back in that state.
    isPointerInside = isPointerDown = hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

Selectable::~Selectable() {
    Unregister(this);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    const Transform& self = gameObject().transform();
    // The groups above are kept until the interface tree or the path to the top changes. Only the
    // list is kept: the groups' `enabled`, `interactable` and `ignoreParentGroups` are read anew
    // on each call, so switching them needs no rebuild.
    if (_groupsGeneration != InterfaceTree::generation() || !_groupsPath.Holds(self)) {
        _groups.clear();
        int level = 0;
        for (const Transform* t = &self; t; t = t->parent(), ++level)
            for (const auto& c : t->gameObject().components())
                if (const auto* group = CachedCast<CanvasGroup>(c.get())) _groups.push_back({level, group});
        _groupsPath.Take(self, nullptr);
        _groupsGeneration = InterfaceTree::generation();
    }
    // Groups of one object apply together; one that ignores its parents' ends the walk there.
    int level = -1;
    bool stop = false;
    for (const GroupAbove& g : _groups) {
        if (g.level != level) {
            // The stop is checked only on reaching a new level. If an object has two groups and
            // the first ignores its parents, the second is still asked, but groups on objects
            // further up are not.
            if (stop) break;
            level = g.level;
        }
        // A disabled group neither blocks the control nor cuts off the groups above it.
        if (!g.group->enabled()) continue;
        if (!g.group->interactable) return false;
        stop = stop || g.group->ignoreParentGroups;
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a control that is selected and held down shows as pressed, and
    // one that is not interactable shows as disabled whatever its flags say.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateSelectionState() {
    const SelectionState state = currentSelectionState();
    // The first call goes through even when the state equals the initial `_shown`, so the graphic
    // gets its tint from the start.
    if (_shownOnce && state == _shown) return;
    _shown = state;
    _shownOnce = true;
    DoStateTransition(state, false);
}

Color Selectable::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
        // A selected control has no colour of its own and looks the same as a highlighted one.
        case SelectionState::Selected:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
        case SelectionState::Normal:
            break;
    }
    return colors.normalColor;
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* graphic = targetGraphic.get();
    if (!graphic || transition != Transition::ColorTint) return;
    const Color c = StateColor(state);
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha as well as the colour, so a value below 1 also makes the tint
    // more transparent.
    graphic->stateTint = Color(c.r * m, c.g * m, c.b * m, c.a * m);
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

Selectable* Selectable::FindSelectable(Vector2 dir) const {
    const Rect own = ScreenRectOf(*this);
    const Vector2 half = own.size() * 0.5f;
    // Measures from the middle of the edge facing `dir`, not from the centre: a control 100 wide
    // centred on x 0 starts its search to the right at x 50.
    const Vector2 from = own.center() + Vector2(dir.x * half.x, dir.y * half.y);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : Registry()) {
        if (s == this || !s->isActiveAndEnabled() || !s->IsInteractable() ||
            s->navigation.mode == Navigation::Mode::None)
            continue;
        const Vector2 v = ScreenRectOf(*s).center() - from;
        const float dot = dir.x * v.x + dir.y * v.y;
        // Drops controls behind or exactly beside the starting point. It also drops one centred on
        // that point, which would otherwise divide by zero below.
        if (dot <= 0.0f) continue;
        // Favours near controls and those straight ahead. Going right, one at (100, 0) scores 100
        // / 10000 = 0.01, while one at (100, 100) scores 100 / 20000 = 0.005. On a tie the one
        // earlier in the list wins.
        const float score = dot / (v.x * v.x + v.y * v.y);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // A hand-made link is returned as it stands, without the enabled and interactable tests of the
    // search; an empty one gives null and does not fall back to searching.
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
    if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({-1.0f, 0.0f});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
    if (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({1.0f, 0.0f});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
    // Vertical mode searches up and down only, so left and right moves find nothing there;
    // horizontal mode is the reverse.
    if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({0.0f, 1.0f});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
    if (navigation.mode == Navigation::Mode::Vertical || navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({0.0f, -1.0f});
    return nullptr;
}

void Selectable::Navigate(AxisEventData& data, Selectable* target) {
    // With no neighbour the event stays unused and the selection stays where it is.
    if (!target) return;
    data.Use();
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&target->gameObject());
}

void Selectable::OnMove(AxisEventData& data) {
    switch (data.moveDir) {
        case MoveDirection::Left:
            Navigate(data, FindSelectableOnLeft());
            break;
        case MoveDirection::Right:
            Navigate(data, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(data, FindSelectableOnUp());
            break;
        case MoveDirection::Down:
            Navigate(data, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    UpdateSelectionState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    UpdateSelectionState();
}
void Selectable::OnPointerDown(PointerEventData&) {
    // The flag outlasts the pointer leaving the control, so it keeps showing as pressed until the
    // pointer is released.
    isPointerDown = true;
    UpdateSelectionState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown = false;
    UpdateSelectionState();
}
void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
    UpdateSelectionState();
}
void Selectable::OnDeselect(BaseEventData&) {
    // The state is worked out again, not set to normal: a control still under the pointer goes
    // back to highlighted.
    hasSelection = false;
    UpdateSelectionState();
}

}  // namespace engine
