/*
 * Flies a bomber level past its target, times the trapdoor so that the payload falls onto it, and
 * starts the crash. Physics steps move the body toward a fixed destination, while the frame update
 * checks arrival and goes from waiting through opening to the drop, with a start time of -1
 * standing for waiting. Crashing stops both, so a payload still aboard is not released. After the
 * drop, the danger the bomber poses depends on its payload alone.
 */
#include "game/enemies/AirborneEnemy.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/shell/foundation/ObjectPoolManager.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void AirborneEnemy::OnCreate() {
    Boss::OnCreate();
    // Without any of these the bomber could only hover for good or never come down.
    std::string missing;
    auto need = [&](bool present, const char* what) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += what;
    };
    need(static_cast<bool>(_payloadTemplate), "payload template");
    need(static_cast<bool>(_payloadSpawner), "payload spawner");
    need(_fadeOut.get() != nullptr, "fade-out");
    if (!missing.empty()) {
        engine::Log::Error("Bomber '" + gameObject().name + "' has no " + missing + "; it is disabled.",
                           &gameObject());
        _disabledByTemplateError = true;
        SetEnabled(false);
        return;
    }
    // The key is the runtime type, so a derived bomber has its own; DropPayload must ask with the
    // same type and template.
    ObjectPoolManager::CreateObjectPool(typeid(*this), &_payloadTemplate->gameObject(),
                                        ObjectType::PlainObject, 1, true);
    if (engine::Transform* t = _target.get()) SetDestination(t->position());
    engine::Transform* left = _trapdoorLeftWing.get();
    engine::Transform* right = _trapdoorRightWing.get();
    if (left && right && _trapdoorOpeningDuration > 0.0f) {
        _trapdoorLeftWingLocalRotationStart = left->localRotation();
        _trapdoorRightWingLocalRotationStart = right->localRotation();
        const Quaternion r = engine::AngleAxis(-_trapdoorOpeningAngle, Vector3(0.0f, 0.0f, 1.0f));
        _trapdoorLeftWingLocalRotationEnd = _trapdoorLeftWingLocalRotationStart * r;
        // The inverse turn mirrors the wings: at 90 degrees the left swings by -90 and the right
        // by +90 about local z.
        _trapdoorRightWingLocalRotationEnd = _trapdoorRightWingLocalRotationStart * engine::Inverse(r);
    }
}

void AirborneEnemy::Initialize(EnemySpawner* spawner, std::vector<engine::Ref<Waypoint>> waypoints) {
    Boss::Initialize(spawner, std::move(waypoints));
    // Read from the member, as the parameter has been moved from.
    if (!_waypoints.empty())
        if (Waypoint* last = _waypoints.back().get()) SetTarget(&last->transform());
}

void AirborneEnemy::SetTarget(engine::Transform* value) {
    _target = value;
    if (value) SetDestination(value->position());
}

Vector3 AirborneEnemy::bodyPosition() const {
    if (const engine::Rigidbody* body = _rigidbody.get()) return body->position();
    return transform().position();
}

void AirborneEnemy::SetDestination(const Vector3& p) {
    const Vector3 b = bodyPosition();
    // From (0, 50, 0) with a target at (100, 0, 0) this gives (200, 50, 0). It is a fixed point,
    // so a target that moves later is not followed.
    _destination = b + (p - b) * 2.0f;
    _destination.y = b.y;
}

void AirborneEnemy::OnPhysicsStep() {
    if (_isCrashing || !_isAlive || !_target) return;
    engine::Rigidbody* body = _rigidbody.get();
    const Vector3 next =
        engine::MoveTowards(bodyPosition(), _destination, engine::Time::deltaTime() * _speed);
    if (body)
        body->SetPosition(next);
    else
        transform().SetPosition(next);
}

void AirborneEnemy::OnFrame() {
    Boss::OnFrame();
    engine::Transform* target = _target.get();
    if (_isCrashing || !target) return;
    // Arrival is the body's: the payload spawner may hang below the flight height.
    if (engine::SqrMagnitude(_destination - bodyPosition()) < 1.0f) {
        _arrivedToDestination = true;
        gameObject().SetActive(false);
        return;
    }
    if (_payloadDropped) return;
    engine::Transform* spawner = _payloadSpawner.get();
    if (!spawner) return;
    const bool wings = _trapdoorLeftWing && _trapdoorRightWing;
    const float now = engine::Time::time();
    if (_trapdoorOpeningStartTime < 0.0f) {
        const Vector3 s = spawner->position();
        const Vector3 t = target->position();
        const float d = std::sqrt((s.x - t.x) * (s.x - t.x) + (s.z - t.z) * (s.z - t.z));
        const float fall = std::sqrt(2.0f * std::fabs(s.y - t.y) / std::fabs(engine::Physics::gravity().y));
        const float opening = wings ? _trapdoorOpeningDuration : 0.0f;
        // Opens when the flight time left equals fall plus opening, with one physics step of
        // slack. A 45 m drop under gravity 10 takes 3 s; with 1 s of opening, a 0.02 s step and
        // speed 30, that is 120.6 m before the target.
        if (d / _speed <= fall + opening + engine::Time::fixedDeltaTime()) _trapdoorOpeningStartTime = now;
        return;
    }
    const float t =
        !wings || std::fabs(_trapdoorOpeningDuration) < 0.0001f
            ? 1.0f
            : engine::Mathf::Clamp01((now - _trapdoorOpeningStartTime) / _trapdoorOpeningDuration);
    if (wings) {
        // The curve may overshoot 1 and swing the wings past their end pose. Blended quaternions
        // lose unit length, hence the normalising.
        const float k = _trapdoorOpeningCurve.Evaluate(t);
        _trapdoorLeftWing->SetLocalRotation(engine::Normalize(engine::LerpUnclamped(
            _trapdoorLeftWingLocalRotationStart, _trapdoorLeftWingLocalRotationEnd, k)));
        _trapdoorRightWing->SetLocalRotation(engine::Normalize(engine::LerpUnclamped(
            _trapdoorRightWingLocalRotationStart, _trapdoorRightWingLocalRotationEnd, k)));
    }
    if (t >= 1.0f) DropPayload();
}

void AirborneEnemy::DropPayload() {
    _trapdoorOpeningStartTime = -1.0f;
    // Set before the pool is asked, so a failed Get is not retried every frame.
    _payloadDropped = true;
    const Vector3 at = _payloadSpawner->position();
    engine::GameObject* instance = ObjectPoolManager::Get(typeid(*this), &_payloadTemplate->gameObject(), at,
                                                          engine::LookRotation(transform().forward()));
    if (!instance) return;
    Projectile* payload = instance->GetComponent<Projectile>();
    _payloadInstance = payload;
    if (!payload) return;
    // Keeps the payload's swept collider from hitting the bomber that releases it.
    if (FastNarrowVirtualCollider* swept = payload->fastNarrowVirtualCollider())
        swept->SetIgnoredCollider(gameObject().GetComponent<engine::Collider>());
    if (engine::Rigidbody* body = payload->rigidbody()) {
        body->SetVelocity(Vector3(0.0f));  // a pooled body keeps its last velocity while inactive
        // From zero velocity this gives the payload the bomber's speed and heading, on which the
        // timing in OnFrame relies.
        body->AddForce(engine::Normalize(_destination - bodyPosition()) * _speed,
                       engine::ForceMode::VelocityChange);
    }
}

bool AirborneEnemy::isDangerous() const {
    if (_disabledByTemplateError) return false;  // it never flies, so it must not hold its wave open
    if (_payloadDropped) {
        const Projectile* payload = _payloadInstance.get();
        return payload && payload->gameObject().activeInHierarchy();
    }
    return !_isCrashing && !_arrivedToDestination && Boss::isDangerous();
}

void AirborneEnemy::OnModuleKilled(IModule& module) {
    Boss::OnModuleKilled(module);
    if (dynamic_cast<BomberPropellerModule*>(&module) &&
        SingleBomberPropellerModuleDestructionBasedDeathConditionEnabled())
        StartCrashing();
}

void AirborneEnemy::StartCrashing() {
    if (_isCrashing) return;
    // Set before the hook, so a second lost propeller or a call from inside the hook stops at the
    // check above.
    _isCrashing = true;
    OnStartedCrashing();
}

void AirborneEnemy::OnStartedCrashing() {
    if (IFadeOut* fade = _fadeOut.get()) fade->StartFading();
    GetScoreOnce();
}

}  // namespace game
