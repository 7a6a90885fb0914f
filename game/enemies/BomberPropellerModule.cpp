/*
 * Turns a propeller a little each physics step while its current speed moves in a straight line
 * towards a desired one. A kill only sets the desired speed to zero; the physics step does the
 * slowing.
 */
#include "game/enemies/BomberPropellerModule.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

void BomberPropellerModule::OnStart() {
    EnemyModule::OnStart();
    _propellerAngularSpeedCurrent = _propellerAngularSpeed;
    _propellerAngularSpeedDesired = _propellerAngularSpeed;
}

void BomberPropellerModule::OnPhysicsStep() {
    const float dt = engine::Time::deltaTime();
    // With the default speed of 10 and deceleration of 3, a killed propeller comes to rest after
    // about 3.3 seconds.
    if (_propellerAngularSpeedCurrent != _propellerAngularSpeedDesired)
        _propellerAngularSpeedCurrent =
            engine::Mathf::MoveTowards(_propellerAngularSpeedCurrent, _propellerAngularSpeedDesired,
                                       dt * _propellerAngularSpeedDeceleration);
    if (engine::Transform* propeller = _propeller.get(); propeller && _propellerAngularSpeedCurrent > 0.0001f)
        propeller->Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), dt * _propellerAngularSpeedCurrent);
}

void BomberPropellerModule::OnKilled(bool ownerIsAlive) {
    EnemyModule::OnKilled(ownerIsAlive);
    _propellerAngularSpeedDesired = 0.0f;
}

}  // namespace game
