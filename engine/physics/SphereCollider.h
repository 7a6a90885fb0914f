#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center` (local space). The world radius is `radius` times the largest
/// absolute axis of the object's scale. Changing the radius every frame is cheap.
class SphereCollider final : public Collider {
public:
    static void Describe(Fields<SphereCollider>& f) {
        f.Base<Collider>();
        f.Field("center", &SphereCollider::_center);
        f.Field("radius", &SphereCollider::_radius).Min(0.0);
    }
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }  ///< metres, local; negative values read as 0
    void SetRadius(float value);

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
