#pragma once

#include "game/combat/Projectile.h"

namespace game {

/// A ball pulled toward a point while its fire ability holds it: each physics step a force of
/// `turnForce` toward `targetPoint` (the point under the crosshair, kept by the ability), its
/// speed held to the launch speed. Let go, it flies straight on. Its body must not use gravity.
class EnergyBall : public Projectile {
public:
    static void Describe(engine::Fields<EnergyBall>& f) {
        f.Base<Projectile>();
        f.Field("turnForce", &EnergyBall::turnForce);
    }
    float turnForce = 200.0f;

    const engine::Vector3& targetPoint() const { return _targetPoint; }
    void SetTargetPoint(const engine::Vector3& value) { _targetPoint = value; }
    float velocity() const { return _velocity; }

    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) override;

private:
    float _velocity = 0.0f;
    engine::Vector3 _targetPoint{0.0f};
};

}  // namespace game
