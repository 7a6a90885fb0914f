#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box in the object's local space: `center` and full `size`, both scaled by the object's scale.
class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& f) {
        f.Base<Collider>();
        f.Field("center", &BoxCollider::_center);
        f.Field("size", &BoxCollider::_size);
    }
    BoxCollider() : Collider(ColliderShape::Box) {}

    const Vector3& center() const { return _center; }  ///< local space
    void SetCenter(const Vector3& value);
    const Vector3& size() const { return _size; }  ///< local space, full size (not half)
    void SetSize(const Vector3& value);

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

}  // namespace engine
