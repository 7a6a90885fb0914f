#pragma once

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Explosion.h"
#include "game/combat/Health.h"

namespace game {

/// A homing flyer: it turns toward its target, steers away from what its two sensing rays
/// hit, and blows up when its health dies or it touches anything; touching an objective costs
/// the objective `_objectiveDamage` first. Without a body, a collider or a health it is
/// reported and switched off; without a target it hovers.
class Drone : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Drone>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_target", &Drone::_target);
        f.Field("_turnSpeed", &Drone::_turnSpeed).Min(0.0);
        f.Field("_speed", &Drone::_speed).Min(0.0);
        f.Field("_raycastDistance", &Drone::_raycastDistance).Min(0.0);
        f.Field("_raycastLength", &Drone::_raycastLength).Min(0.0);
        f.Field("_layerMask", &Drone::_layerMask);
        f.Field("_objectiveDamage", &Drone::_objectiveDamage).Min(0);
        f.Field("_explosionTemplate", &Drone::_explosionTemplate);
    }

    engine::Transform* target() const { return _target.get(); }
    void SetTarget(engine::Transform* value) { _target = value; }

    engine::Ref<engine::Transform> _target;
    float _turnSpeed = 5.0f;        ///< share of the turn per second
    float _speed = 10.0f;           ///< metres per second
    float _raycastDistance = 1.0f;  ///< metres sideways of the sensing rays
    float _raycastLength = 3.0f;    ///< metres
    engine::LayerMask _layerMask;   ///< what the sensing rays hit
    int _objectiveDamage = 1;
    engine::Ref<Explosion> _explosionTemplate;  ///< optional

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Explode();

    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Health> _health;
    bool _objectiveHit = false;
    engine::Vector3 _desiredDirection{0.0f};
    engine::Vector3 _currentDirection{0.0f};
};

}  // namespace game
