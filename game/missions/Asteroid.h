#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"
#include "game/combat/Explosion.h"
#include "game/combat/Health.h"

namespace game {

/// A thrown rock: pushed along its forward axis and spun when it is made, it breaks once, when
/// its health dies or it first hits anything: it explodes, stays as a kinematic shell, hides its
/// active parts and sets its inactive children (the fragments) flying. Without a body, a health
/// or a collider it is reported and switched off.
class Asteroid : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Asteroid>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_initialForce", &Asteroid::_initialForce);
        f.Field("_x", &Asteroid::_x);
        f.Field("_y", &Asteroid::_y);
        f.Field("_z", &Asteroid::_z);
        f.Field("_initialTorque", &Asteroid::_initialTorque);
        f.Field("_explosionTemplate", &Asteroid::_explosionTemplate);
        f.Field("_explosionForce", &Asteroid::_explosionForce);
    }

    float _initialForce = 30.0f;                ///< impulse along the forward axis
    bool _x = true, _y = true, _z = true;       ///< axes the initial spin may use
    float _initialTorque = 30.0f;               ///< angular impulse
    engine::Ref<Explosion> _explosionTemplate;  ///< optional
    float _explosionForce = 30.0f;              ///< the fragments' burst

    bool isBroken() const { return _broken; }

    void OnCreate() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Break();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Health> _health;
    engine::Ref<engine::Collider> _mainCollider;
    bool _broken = false;
};

}  // namespace game
