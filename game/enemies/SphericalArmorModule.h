#pragma once

#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyModule.h"

namespace game {

/// An armour sphere that spins about its local X axis; when it dies its parts roll off with
/// the speed of its rim. Not armour for the tanker's count.
class SphericalArmorModule : public EnemyModule {
public:
    static void Describe(engine::Fields<SphericalArmorModule>& f) {
        f.Base<EnemyModule>();
        f.Field("_rotationSpeed", &SphericalArmorModule::_rotationSpeed);
    }

    float _rotationSpeed = 4.0f;  ///< degrees per second

    void OnStart() override;
    void OnPhysicsStep() override;

protected:
    void OnKilled(bool ownerIsAlive) override;

private:
    engine::Ref<engine::SphereCollider> _sphereCollider;
};

}  // namespace game
