/*
 * Adds a hop and a fall to the common fade-out. OnStartedFading draws the upward speed, each
 * physics step applies gravity to it and moves the unit, and touching the terrain ends the
 * movement while burn and dissolve run on.
 */
#include "game/enemies/FadeOutLanded.h"

#include "engine/core/LayerMask.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/enemies/NavigationAgentStepper.h"

namespace game {

void FadeOutLanded::OnCreate() {
    FadeOutBase::OnCreate();
    _terrainLayerMask = engine::LayerMask::GetMask({"Terrain"});
    // Copied because landing clears it for this unit alone.
    _useGravityLocal = configTyped().useGravity;
}

void FadeOutLanded::OnStart() {
    _navigationAgentStepper = gameObject().GetComponent<NavigationAgentStepper>();
}

void FadeOutLanded::OnStartedFading() {
    FadeOutBase::OnStartedFading();
    if (_useGravityLocal)
        _yVelocity =
            engine::Random::Range(configTyped().initialYVelocityFrom, configTyped().initialYVelocityTo);
}

void FadeOutLanded::OnPhysicsStep() {
    if (!_useGravityLocal || !_isFading) return;
    const float dt = engine::Time::deltaTime();
    // 1-2. The hop and the fall.
    _yVelocity += engine::Physics::gravity().y * dt;
    // The offset continues from the last _yOffset, so a hovering unit falls from its hover height.
    // With gravity -10, dt 0.02 and speed 5, the speed becomes 4.8 and the offset grows by 0.096.
    if (NavigationAgentStepper* stepper = _navigationAgentStepper.get()) {
        _yOffset += _yVelocity * dt;
        stepper->SetVerticalOffset(_yOffset);
    } else if (engine::Rigidbody* body = _rigidbody.get()) {
        if (!body->isKinematic())
            body->SetPosition(body->position() + engine::Vector3(0.0f, _yVelocity * dt, 0.0f));
    } else {
        transform().SetPosition(transform().position() + engine::Vector3(0.0f, _yVelocity * dt, 0.0f));
    }
    // 3. Landed at the first touch of the terrain.
    engine::Renderer* renderer = _renderer.get();
    // Without a renderer there is no box to test, so the fall goes on until the fade ends.
    if (!renderer) return;
    const engine::Bounds bounds = renderer->bounds();
    // The box is lowered to three quarters of the height: with extents.y = 2 it reaches 1.5 below
    // the centre, so the unit sinks in slightly before it counts as landed.
    const engine::Vector3 halfExtents(bounds.extents.x, 0.75f * bounds.extents.y, bounds.extents.z);
    if (engine::Physics::CheckBox(bounds.center, halfExtents, engine::Quaternion(1, 0, 0, 0),
                                  _terrainLayerMask, engine::QueryTriggerInteraction::Ignore)) {
        _useGravityLocal = false;
        if (NavigationAgentStepper* stepper = _navigationAgentStepper.get())
            stepper->SetVelocity(stepper->velocity() * 0.3f);
    }
}

}  // namespace game
