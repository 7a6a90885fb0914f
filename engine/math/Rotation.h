#pragma once

#include "engine/math/Types.h"

namespace engine {

/// Rotation by z degrees about Z, then x about X, then y about Y (q = qy * qx * qz).
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
/// The inverse of `Euler`: each angle in [0, 360). Straight up or down (x = 90 or 270) yaw and
/// roll share one axis and the whole turn is given as yaw (z = 0).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of `degrees` about `axis`; a zero axis gives the identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as possible:
/// z = normalize(forward), x = normalize(up x z), y = z x x. A zero forward gives the identity.
/// When forward is parallel to `up` the world up stands in for it; looking straight up or down
/// +X stays world right (LookRotation(up) is Euler(-90, 0, 0)).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
/// Translation × rotation × scale: a point is scaled, then turned, then moved. With
/// `Euler(angles)` for the rotation the angles turn in the order above (Z, then X, then Y).
Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
