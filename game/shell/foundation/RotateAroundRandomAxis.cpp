#include "game/shell/foundation/RotateAroundRandomAxis.h"

#include "engine/math/Random.h"

namespace game {

void RotateAroundRandomAxis::OnCreate() {
    const engine::Vector3 onSphere = engine::Random::onUnitSphere();
    _rotationAxis = onSphere * engine::Vector3(_x ? 1.0f : 0.0f, _y ? 1.0f : 0.0f, _z ? 1.0f : 0.0f);
    _initialRotationSpeed = _rotationSpeed;
}

void RotateAroundRandomAxis::OnAfterFrame() {
    _rotationSpeed = _initialRotationSpeed * _rotationSpeedMultiplier;
    // With every axis flag off there is no axis: nothing to turn about.
    if (_rotationAxis == engine::Vector3(0.0f)) return;
    transform().Rotate(_rotationAxis, _rotationSpeed * engine::Time::deltaTime(), _relativeTo);
}

}  // namespace game
