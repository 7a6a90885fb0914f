#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Pushes a wreck over sideways: while its body is dynamic and leans less than
/// `_upAngleConstraints`, an acceleration to its left at `_positionTransform`; then it lets
/// the wreck fall by itself.
class AddForceAtPosition : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AddForceAtPosition>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_upAngleConstraints", &AddForceAtPosition::_upAngleConstraints);
        f.Field("_accelerationForce", &AddForceAtPosition::_accelerationForce);
        f.Field("_positionTransform", &AddForceAtPosition::_positionTransform);
    }

    float _upAngleConstraints = 10.0f;  ///< degrees
    float _accelerationForce = 1.5f;
    engine::Ref<engine::Transform> _positionTransform;

    void OnCreate() override { _rigidbody = gameObject().GetComponent<engine::Rigidbody>(); }
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
