/*
 * Takes at most one screen point per frame, casts a camera ray through it and hands the hit to a
 * subscriber; a step that yields nothing ends the frame.
 */
#include "game/controls/InputEventsPublisher.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace game {

void InputEventsPublisher::OnFrame() {
    engine::Camera* camera = _camera.get();
    if (!camera) return;
    std::optional<engine::Vector2> at;
    // Two or more fingers fall through to the button check, while a single touch with another tap
    // count sends nothing.
    if (engine::Input::touchSupported() && engine::Input::touchCount() == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.tapCount == 1) at = touch.position;
    } else if (engine::Input::GetButtonUp("Fire1")) {
        at = engine::Vector2(engine::Input::mousePosition());
    }
    if (!at) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(*at, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
    // The search goes up the parents, so a collider may sit on a child of the subscriber.
    if (auto* subscriber = hit.collider->gameObject().GetComponentInParent<IInputEventsSubscriber>())
        subscriber->OnInputEvent(InputInfo(hit, InputStates::Up));
}

}  // namespace game
