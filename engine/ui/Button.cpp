/*
 * Routes pointer clicks and submits through Press, so both obey the same active and interactable
 * checks.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

}  // namespace engine
