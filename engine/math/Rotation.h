#pragma once

#include "engine/math/Types.h"

namespace engine {

/// Rotation by z degrees about Z, then x about X, then y about Y (q = qy * qx * qz).
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
/// The inverse of `Euler`: each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of `degrees` about `axis`; a zero axis gives the identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as possible;
/// a zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

}  // namespace engine
