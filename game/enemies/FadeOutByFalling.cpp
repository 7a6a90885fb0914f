/*
 * Turns an object into a falling prop: OnCreate gathers its colliders and bodies, StartFading
 * switches them to plain falling from rest, and OnFrame deactivates the object once fadeTime has
 * passed.
 */
#include "game/enemies/FadeOutByFalling.h"

#include "engine/time/Time.h"

namespace game {

void FadeOutByFalling::OnCreate() {
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        _colliders.emplace_back(c);
    for (engine::Rigidbody* b : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        _rigidbodies.emplace_back(b);
}

void FadeOutByFalling::StartFading() {
    // The flag is never cleared here, so a repeated call neither restarts the timer nor stops
    // bodies that are already falling.
    if (_isFading) return;
    _isFading = true;
    _timeStartedFading = engine::Time::time();
    for (const auto& c : _colliders)
        if (engine::Collider* collider = c.get()) collider->SetEnabled(false);
    for (const auto& b : _rigidbodies) {
        engine::Rigidbody* body = b.get();
        if (!body) continue;
        body->SetDetectCollisions(false);
        body->SetUseGravity(true);
        body->SetFreezeRotation(true);
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
        body->SetDrag(0.9f);
    }
}

void FadeOutByFalling::OnFrame() {
    if (_isFading && engine::Time::time() - _timeStartedFading >= fadeTime) gameObject().SetActive(false);
}

}  // namespace game
