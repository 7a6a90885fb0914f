/*
 * Delays a casing ejection by running a small timer in the frame callback. InvokeEject stamps
 * _ejectTime and enables the component; OnFrame waits out _ejectDelay, calls Eject once and
 * switches the component off again. A negative _ejectTime means that nothing is pending. Eject
 * relies on the pool made in OnCreate and does nothing without it.
 */
#include "game/combat/ProjectileShellEjector.h"

#include <typeindex>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"

namespace game {

void ProjectileShellEjector::OnCreate() {
    engine::GameObject* casing = _projectileCasingTemplate.get();
    if (!casing) {
        engine::Log::Error("ProjectileCasingTemplate is null.", &gameObject());
        return;
    }
    engine::Rigidbody* body = casing->GetComponent<engine::Rigidbody>();
    // Missing gravity or a missing TimedDisable is only reported; the pool is created all the
    // same.
    if (body && !body->useGravity())
        engine::Log::Warning("ProjectileCasingTemplate 'useGravity' is false.", &gameObject());
    if (!casing->GetComponent<TimedDisable>())
        engine::Log::Warning("ProjectileCasingTemplate 'TimedDisable' component is missing.", &gameObject());
    ObjectPoolManager::CreateObjectPool(typeid(ProjectileShellEjector), casing, ObjectType::PlainObject, 2, true);
    _hasPool = true;
}

void ProjectileShellEjector::InvokeEject() {
    if (_ejectTime >= 0.0f)
        engine::Log::Error(
            "Projectile shell ejector eject called too fast, try to make it shorter/faster, or lower the weapon's "
            "rate of fire.",
            &gameObject());
    // The stamp is overwritten even when an ejection is pending, so two quick shots share one
    // casing. With a delay of 0.3 and shots every 0.2 seconds, the wait keeps restarting until the
    // firing pauses.
    _ejectTime = engine::Time::time();
    SetEnabled(true);
}

void ProjectileShellEjector::OnFrame() {
    // The first test covers frames in which the component is enabled but no shot has been made. A
    // shot at 2.0 with a delay of 0.3 ejects in the first frame after 2.3.
    if (_ejectTime < 0.0f || engine::Time::time() <= _ejectTime + _ejectDelay) return;
    Eject();
    SetEnabled(false);
    _ejectTime = -1.0f;
}

void ProjectileShellEjector::Eject() {
    if (!_hasPool) return;
    engine::Transform* parent = transform().parent();
    // The casing is oriented from the parent, not from the ejector, whose own rotation sets only
    // the direction of the throw.
    const engine::Quaternion parentRotation = parent ? parent->rotation() : engine::QuaternionIdentity();
    engine::GameObject* casing =
        ObjectPoolManager::Get(typeid(ProjectileShellEjector), _projectileCasingTemplate.get(), transform().position(),
                               parentRotation * engine::Euler(_projectileCasingRotation));
    if (!casing) return;
    engine::Rigidbody* body = casing->GetComponent<engine::Rigidbody>();
    if (!body) return;
    // _randomFactorForce is the lower bound of the scale: 10 and 0.8 give an impulse between 8 and
    // 10.
    body->AddForce(transform().forward() * (_ejectForce * engine::Random::Range(_randomFactorForce, 1.0f)),
                   engine::ForceMode::Impulse);
    // The spin axis scatters around the casing's own forward, so it is taken after the casing has
    // been placed.
    const engine::Vector3 axis =
        MathHelper::DirectionInaccuracyCircular(casing->transform().forward(), 1.0f, _randomFactorDirectionSpread);
    // Here the factor multiplies the random value instead of bounding it from below, so the spin
    // can come out close to zero.
    body->AddTorque(axis * (_ejectTorque * engine::Random::value() * _randomFactorTorque), engine::ForceMode::Impulse);
}

}  // namespace game
