#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/EnemyModule.h"

namespace game {

/// A bomber's propeller: it spins about its local up axis and, once killed, runs down to rest.
/// Losing one brings a bomber down; the airborne boss needs several gone.
class BomberPropellerModule : public EnemyModule {
public:
    static void Describe(engine::Fields<BomberPropellerModule>& f) {
        f.Base<EnemyModule>();
        f.Field("_propeller", &BomberPropellerModule::_propeller);
        f.Field("_propellerAngularSpeed", &BomberPropellerModule::_propellerAngularSpeed);
        f.Field("_propellerAngularSpeedDeceleration",
                &BomberPropellerModule::_propellerAngularSpeedDeceleration)
            .Min(0.0);
    }

    engine::Ref<engine::Transform> _propeller;        ///< the spinning part, optional
    float _propellerAngularSpeed = 10.0f;             ///< degrees per second
    float _propellerAngularSpeedDeceleration = 3.0f;  ///< degrees per second per second

    float propellerAngularSpeedCurrent() const { return _propellerAngularSpeedCurrent; }
    float propellerAngularSpeedDesired() const { return _propellerAngularSpeedDesired; }

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnKilled(bool ownerIsAlive) override;

private:
    float _propellerAngularSpeedCurrent = 0.0f;
    float _propellerAngularSpeedDesired = 0.0f;
};

}  // namespace game
