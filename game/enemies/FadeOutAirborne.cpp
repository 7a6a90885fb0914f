/*
 * Puts a dive in front of the usual fade-out of an airborne enemy. The first killed propeller
 * module, or a direct call to StartFadingOutTowardsPoint, fixes the dive's direction, and later
 * ones are ignored. Physics steps then turn the body's velocity and rotation towards the prepared
 * goals, while FadeUpdate watches for the bottom, where it kills the health and starts the
 * dissolve. On an object without an AirborneEnemy, the dive logic is skipped and FadeOutBase works
 * alone.
 */
#include "game/enemies/FadeOutAirborne.h"

#include "engine/core/LayerMask.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/combat/Health.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/BomberPropellerModule.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
const Vector3 kUp(0.0f, 1.0f, 0.0f);

Vector3 CentreOfMass(engine::GameObject& go) {
    if (auto* body = go.GetComponent<engine::Rigidbody>()) return body->worldCenterOfMass();
    return go.transform().position();
}
}  // namespace

void FadeOutAirborne::OnCreate() {
    FadeOutBase::OnCreate();
    _airborneEnemy = gameObject().GetComponent<AirborneEnemy>();
    if (_airborneEnemy) {
        _layerMask = engine::LayerMask::GetMask({"Default", "Terrain"});
        // A negative value marks the dive as still running; FadeUpdate tests for it and puts the
        // configured time in its place at the bottom.
        _fadeTimeLocal = -1.0f;
    }
}

void FadeOutAirborne::OnStart() {
    // The box check in FadeUpdate applies the object's rotation itself, so it needs extents that
    // do not already include it.
    if (_airborneEnemy)
        if (engine::Renderer* r = _renderer.get()) _initialExtents = r->localBounds().extents;
}

void FadeOutAirborne::OnModuleKilled(IModule& module) {
    FadeOutBase::OnModuleKilled(module);
    if (!_airborneEnemy || _initialized || !dynamic_cast<BomberPropellerModule*>(&module)) return;
    // A module without a body dives towards the module itself.
    if (auto* component = dynamic_cast<engine::Component*>(&module))
        StartFadingOutTowardsPoint(CentreOfMass(component->gameObject()));
}

void FadeOutAirborne::StartFadingOutTowardsPoint(const Vector3& point) {
    if (_initialized || !_airborneEnemy) return;
    const Vector3 from = CentreOfMass(gameObject());
    // The height difference is dropped, so h is only a heading; how steep the dive gets is decided
    // by the configured angle in PrepareDive.
    Vector3 h = engine::Normalize(Vector3(point.x - from.x, 0.0f, point.z - from.z));
    // A point straight above or below: dive along the bomber's own forward instead of hovering.
    if (engine::SqrMagnitude(h) < 1e-8f) {
        const Vector3 f = transform().forward();
        h = engine::Normalize(Vector3(f.x, 0.0f, f.z));
    }
    PrepareDive(h, true);
}

void FadeOutAirborne::PrepareDive(const Vector3& h, bool markInitialized) {
    const AirborneEnemy& bomber = *_airborneEnemy;
    const FadeOutAirborneConfig& c = configTyped();
    const Vector3 forward = transform().forward();
    // The axis lies level and at right angles to h, so a positive angle tips h downwards. For h =
    // (0, 0, 1) the axis is (1, 0, 0), and a turn of 30 degrees gives (0, -0.5, 0.87).
    const engine::Quaternion r = engine::AngleAxis(c.killedEnemyAngleDelta(), engine::Cross(kUp, h));
    _killedEnemyVelocityDesired = (r * h) * (bomber.speed() * c.killedEnemySpeedMultiplier());
    _killedEnemyVelocityCurrent = forward * bomber.speed();
    // The tilt is applied to the current forward, not to h, so a dive to the side banks the body.
    // With forward (0, 0, 1) and h = (1, 0, 0), forward stays as it is and up leans towards h.
    _killedEnemyRotationDesired = engine::LookRotation(r * forward, r * kUp);
    if (markInitialized) _initialized = true;
}

void FadeOutAirborne::OnStartedFading() {
    FadeOutBase::OnStartedFading();
    if (!_airborneEnemy) return;
    _dissolveLocal = false;  // no dissolve during the dive
    // A direction chosen before the fade began must survive, so the goals along the current
    // heading are written only when there is none.
    if (!_initialized) {
        const AirborneEnemy& bomber = *_airborneEnemy;
        const Vector3 forward = transform().forward();
        _killedEnemyVelocityDesired = forward * (bomber.speed() * configTyped().killedEnemySpeedMultiplier());
        _killedEnemyVelocityCurrent = forward * bomber.speed();
        _killedEnemyRotationDesired = transform().rotation();
    }
    const engine::Transform* target = _airborneEnemy->target();
    // The lowest height of the dive is read once, when the fade starts, so a target that moves
    // later does not change it.
    _minYPosition = target ? target->position().y : 0.0f;
}

void FadeOutAirborne::OnPhysicsStep() {
    // A dive never prepared towards a side does not move the body.
    if (!_airborneEnemy || !_initialized) return;
    const float dt = engine::Time::deltaTime();
    const FadeOutAirborneConfig& c = configTyped();
    // The angular speed is in degrees per second. The vector overload takes radians, hence the
    // conversion, while the quaternion overload below takes degrees. At 90 and a step of 0.02 s
    // both turn by at most 1.8 degrees, about 0.0314 radians.
    _killedEnemyVelocityCurrent = engine::RotateTowards(
        _killedEnemyVelocityCurrent, _killedEnemyVelocityDesired,
        dt * c.killedEnemyAngularSpeed() * kPi / 180.0f, dt * c.killedEnemyAcceleration());
    engine::Rigidbody* body = _rigidbody.get();
    if (!body) return;
    body->SetPosition(body->position() + _killedEnemyVelocityCurrent * dt);
    body->SetRotation(engine::RotateTowards(body->rotation(), _killedEnemyRotationDesired,
                                            dt * c.killedEnemyAngularSpeed()));
}

void FadeOutAirborne::FadeUpdate(float t, float p) {
    if (_airborneEnemy && _fadeTimeLocal < 0.0f) {
        // The cheap height test comes first; the box check runs only above that height and catches
        // ground or obstacles met earlier.
        bool bottom = transform().position().y <= _minYPosition;
        if (!bottom)
            if (engine::Renderer* r = _renderer.get())
                bottom =
                    engine::Physics::CheckBox(r->bounds().center, _initialExtents, transform().rotation(),
                                              _layerMask, engine::QueryTriggerInteraction::Ignore);
        if (bottom) {
            if (Health* health = _airborneEnemy->health()) health->KillForced();
            _fadeTimeLocal = configTyped().fadeTime;
            _dissolveLocal = true;
            // The fade clock restarts here, so the dissolve is timed from the impact and not from
            // the start of the dive.
            _timeStartedFading = engine::Time::time();
        }
    }
    FadeOutBase::FadeUpdate(t, p);
}

}  // namespace game
