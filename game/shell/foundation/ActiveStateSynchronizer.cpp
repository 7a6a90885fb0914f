/*
 * Turns visibility and enable events into the active state of the target's object, holding the
 * latest request while there is no target.
 */
#include "game/shell/foundation/ActiveStateSynchronizer.h"

namespace game {

engine::Renderer* ActiveStateSynchronizer::renderer() {
    if (!_renderer) _renderer = gameObject().GetComponent<engine::Renderer>();
    return _renderer.get();
}

void ActiveStateSynchronizer::SetTarget(engine::Component* value) {
    _target = value;
    if (!value || _postInitAction == PostInitAction::None) return;
    const bool activate = _postInitAction == PostInitAction::Activate;
    // Cleared before use, so the request is applied once and a target assigned later is left as it
    // is.
    _postInitAction = PostInitAction::None;
    value->gameObject().SetActive(activate);
}

void ActiveStateSynchronizer::SetTargetActive(bool value) {
    if (engine::Component* t = _target.get()) {
        t->gameObject().SetActive(value);
        return;
    }
    _postInitAction = value ? PostInitAction::Activate : PostInitAction::Deactivate;
}

void ActiveStateSynchronizer::OnEnable() {
    engine::Renderer* r = renderer();
    // Sets the starting state from current visibility; without a renderer the target is switched
    // off.
    SetTargetActive(r && r->isVisible());
}

}  // namespace game
