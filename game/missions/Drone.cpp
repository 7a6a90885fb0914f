/*
 * Steers a kinematic body toward a target in the physics step and ends its flight in one
 * explosion. The physics step only moves the body; contacts and the health check in the frame
 * update lead to Explode. Touching an objective kills the drone's own health instead of exploding
 * at once, so that path passes through the frame update. The enabled flag doubles as the mark that
 * the explosion has not happened yet.
 */
#include "game/missions/Drone.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/missions/Objective.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

void Drone::OnCreate() {
    // The pool is keyed by this object's dynamic type and the explosion's object; Explode must ask
    // with the same pair.
    if (Explosion* explosion = _explosionTemplate.get())
        ObjectPoolManager::CreateObjectPool(typeid(*this), &explosion->gameObject(), ObjectType::PlainObject,
                                            1, true);
    _sphereCollider = gameObject().GetComponent<engine::SphereCollider>();
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    _health = gameObject().GetComponent<Health>();
    if (!_sphereCollider || !_rigidbody || !_health) {
        engine::Log::Error(
            std::string("Drone '") + gameObject().name +
                "' needs a sphere collider, a rigid body and a health on its object; it is switched off.",
            &gameObject());
        SetEnabled(false);
        return;
    }
    // A kinematic body is not pushed by forces, so MovePosition below alone decides the path.
    _rigidbody->SetIsKinematic(true);
}

void Drone::OnPhysicsStep() {
    engine::Transform* target = _target.get();
    engine::SphereCollider* sphere = _sphereCollider.get();
    engine::Rigidbody* body = _rigidbody.get();
    if (!target || !sphere || !body) return;
    const engine::Vector3 from = body->position();
    const engine::Vector3 toTarget = target->position() - from;
    // Within a millionth of a metre of the target there is no direction left to normalize, so the
    // drone stays put for this step.
    if (engine::SqrMagnitude(toTarget) < 1e-12f) return;
    _desiredDirection = engine::Normalize(toTarget);
    // Two sensing points either side of the way ahead, above on even frames and below on odd.
    const engine::Bounds bounds = sphere->bounds();
    const engine::Vector3 side =
        engine::Normalize(engine::Cross(engine::Vector3(0.0f, 1.0f, 0.0f), _desiredDirection));
    const float radius = bounds.extents.y;
    const engine::Vector3 vertical(0.0f, engine::Time::frameCount() % 2 == 0 ? radius : -radius, 0.0f);
    const engine::Vector3 left = bounds.center - side * _raycastDistance + vertical;
    const engine::Vector3 right = bounds.center + side * _raycastDistance + vertical;
    engine::RaycastHit hit;
    bool hitSomething = engine::Physics::Raycast(left, _desiredDirection, hit, _raycastLength,
                                                 _layerMask.value, engine::QueryTriggerInteraction::Ignore);
    if (!hitSomething)
        hitSomething = engine::Physics::Raycast(right, _desiredDirection, hit, _raycastLength,
                                                _layerMask.value, engine::QueryTriggerInteraction::Ignore);
    // A hit on the drone's own sphere is ignored, otherwise it would try to steer away from
    // itself.
    if (hitSomething && hit.collider && hit.collider != sphere) {
        const engine::Vector3 away = bounds.center - hit.collider->bounds().center;
        // Both vectors have length 1, so an obstacle pushing straight sideways turns the wanted
        // direction by 45 degrees: (0,0,1) plus (1,0,0) gives (1,0,1).
        if (engine::SqrMagnitude(away) > 1e-12f) _desiredDirection += engine::Normalize(away);
    }
    const float step = engine::Time::fixedDeltaTime();
    // The first step has no heading to turn from and takes the wanted one at once.
    if (engine::SqrMagnitude(_currentDirection) < 1e-12f) _currentDirection = _desiredDirection;
    // The share is of the remaining turn, so the turning slows as the headings meet: at turn speed
    // 5 and a step of 0.02 s, a tenth of it per step.
    _currentDirection = engine::Slerp(_currentDirection, _desiredDirection, _turnSpeed * step);
    if (engine::SqrMagnitude(_currentDirection) < 1e-12f) return;
    // Normalizing here keeps the speed constant, since avoidance and the blend can change the
    // length of the direction.
    body->MovePosition(from + engine::Normalize(_currentDirection) * _speed * step);
}

void Drone::OnFrame() {
    Health* health = _health.get();
    if (health && !health->isAlive()) Explode();
}

void Drone::OnCollisionEnter(const engine::Collision&) {
    Explode();
}

void Drone::OnTriggerEnter(engine::Collider& other) {
    // The flag is set before any damage is dealt, so a drone touching several objective colliders
    // harms only the first.
    if (_objectiveHit || !other.gameObject().CompareTag("Objective")) return;
    _objectiveHit = true;
    if (Objective* objective = other.gameObject().GetComponentInParent<Objective>())
        if (Health* health = objective->health())
            health->DecreaseDirectly(HealthOffsetInfo{std::nullopt, nullptr, float(_objectiveDamage)});
    // The explosion follows in the next frame.
    if (Health* own = _health.get()) own->Kill();
}

void Drone::Explode() {
    // A collision and the health check can both ask for the explosion; switching off first makes
    // the second request do nothing.
    if (!enabled()) return;
    SetEnabled(false);
    if (Explosion* original = _explosionTemplate.get()) {
        const engine::Quaternion spin = engine::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
        if (engine::GameObject* made =
                ObjectPoolManager::Get(typeid(*this), &original->gameObject(), transform().position(), spin))
            if (Explosion* explosion = made->GetComponent<Explosion>())
                explosion->Ignite(transform().position(), spin, nullptr, nullptr, std::nullopt, nullptr, -1);
    }
    gameObject().SetActive(false);
}

}  // namespace game
