/*
 * Moves interface focus onto a control on enable and hands it back on disable. `OnEnable` and
 * `Select` both end in the two-argument `ForceSelectSelectable`, while `OnDisable` goes straight
 * to `SelectAndNotify` and so forces nothing. The cached fade is filled only in `OnParentChanged`;
 * while it is null, the forcing path searches for one itself.
 */
#include "game/ui/kit/AutoSelectElement.h"

#include "engine/ui/EventSystem.h"
#include "game/shell/foundation/FadeInOut.h"

namespace game {

namespace {
FadeInOut* NearestFade(engine::Component& c) {
    return c.gameObject().GetComponentInParent<FadeInOut>(true);
}
void SelectAndNotify(engine::Selectable& s) {
    if (engine::EventSystem* es = engine::EventSystem::current()) {
        es->SetSelectedGameObject(&s.gameObject());
        return;
    }
    // With no current event system the control still gets its select notice, carrying a default
    // event.
    engine::BaseEventData data;
    s.OnSelect(data);
}
}  // namespace

engine::Selectable* AutoSelectElement::selectable() {
    if (!_selectable) _selectable = gameObject().GetComponent<engine::Selectable>();
    return _selectable.get();
}

void AutoSelectElement::OnCreate() {
    _selectable = gameObject().GetComponent<engine::Selectable>();
}

void AutoSelectElement::OnEnable() {
    if (!_selectable) return;
    engine::EventSystem* es = engine::EventSystem::current();
    // Read before the forced select, which would otherwise make this control its own predecessor.
    _previousSelectedElement = es ? es->currentSelectedGameObject() : nullptr;
    ForceSelectSelectable(_selectable.get(), _fadeInOut.get());
}

void AutoSelectElement::OnDisable() {
    engine::GameObject* previous = _previousSelectedElement.get();
    if (!previous) return;
    if (auto* s = previous->GetComponent<engine::Selectable>()) SelectAndNotify(*s);
}

void AutoSelectElement::OnParentChanged() {
    _fadeInOut = NearestFade(*this);
}

void AutoSelectElement::Select() {
    // Without a selectable there is nothing to focus.
    if (engine::Selectable* s = selectable()) ForceSelectSelectable(s, _fadeInOut.get());
}

void AutoSelectElement::ForceSelectSelectable(engine::Selectable* selectable, FadeInOut* fade) {
    if (!selectable) return;
    if (selectable->IsInteractable()) {
        SelectAndNotify(*selectable);
        return;
    }
    if (!fade) fade = NearestFade(*selectable);
    engine::CanvasGroup* group = fade ? &fade->canvasGroup() : nullptr;
    const bool groupWas = group ? group->interactable : false;
    if (group) group->interactable = true;
    const bool ownWas = selectable->interactable;
    selectable->interactable = true;
    // The select must run while both flags are up; each then returns to its saved value, which may
    // itself have been true.
    SelectAndNotify(*selectable);
    if (group) group->interactable = groupWas;
    selectable->interactable = ownWas;
    // Comes last so that the state is worked out from the restored flags.
    selectable->UpdateSelectionState();
}

void AutoSelectElement::ForceSelectSelectable(engine::Selectable* selectable) {
    if (!selectable) return;
    ForceSelectSelectable(selectable, NearestFade(*selectable));
}

}  // namespace game
