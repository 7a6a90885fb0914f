#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` along a local axis (`direction` 0 = X, 1 = Y, 2 = Z). `height` is
/// the full length including both caps; a height below twice the radius gives a sphere. The
/// radius is scaled by the larger of the two other axes of the object's scale, the height by the
/// axis along `direction`.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& f) {
        f.Base<Collider>();
        f.Field("center", &CapsuleCollider::_center);
        f.Field("radius", &CapsuleCollider::_radius).Min(0.0);
        f.Field("height", &CapsuleCollider::_height).Min(0.0);
        f.Field("direction", &CapsuleCollider::_direction).Min(0).Max(2);
    }
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }  ///< 0 = X, 1 = Y, 2 = Z
    void SetDirection(int value);

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
