#pragma once

#include "engine/math/Types.h"

namespace engine {

// Vector helpers with the engine's conventions (left-handed, Y up; angles in degrees unless a
// parameter says radians). Interpolation parameters are clamped to 0..1 unless "Unclamped".

float Magnitude(const Vector3& v);
float Magnitude(const Vector2& v);
float SqrMagnitude(const Vector3& v);
float SqrMagnitude(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
float Dot(const Vector3& a, const Vector3& b);
float Dot(const Vector2& a, const Vector2& b);
Vector3 Cross(const Vector3& a, const Vector3& b);

/// v / |v| when |v| > 1e-5, else the zero vector (never NaN).
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);

/// Unsigned angle in degrees, 0..180: acos(clamp(a.b / (|a| |b|), -1, 1)); 0 when |a| |b| < 1e-15.
float Angle(const Vector3& from, const Vector3& to);
float Angle(const Vector2& from, const Vector2& to);
/// Angle(from, to) with the sign of axis . (from x to).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// Angle(from, to), positive when `to` lies counter-clockwise of `from` (x right, y up).
float SignedAngle(const Vector2& from, const Vector2& to);

/// The part of v along onNormal (zero for a zero normal).
Vector3 Project(const Vector3& v, const Vector3& onNormal);
/// v minus its part along planeNormal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// direction mirrored off the plane with this (unit) normal.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector2 Reflect(const Vector2& direction, const Vector2& normal);
/// v shortened to maxLength if longer.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);

/// current moved in a straight line toward target by at most maxDistanceDelta.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
/// current turned toward target's direction by at most maxRadiansDelta (radians, as callers
/// compute it from degrees per second) and its length moved toward target's by at most
/// maxMagnitudeDelta. With either vector zero it is MoveTowards(current, target, maxMagnitudeDelta).
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
/// Direction turned along the great circle, length interpolated linearly.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);

/// Component-wise product, minimum and maximum.
Vector3 Scale(const Vector3& a, const Vector3& b);
Vector2 Scale(const Vector2& a, const Vector2& b);
Vector3 Min(const Vector3& a, const Vector3& b);
Vector3 Max(const Vector3& a, const Vector3& b);
Vector2 Min(const Vector2& a, const Vector2& b);
Vector2 Max(const Vector2& a, const Vector2& b);

/// The engine's vector equality: squared distance below 1e-10.
bool VectorsEqual(const Vector3& a, const Vector3& b);
bool VectorsEqual(const Vector2& a, const Vector2& b);

}  // namespace engine
