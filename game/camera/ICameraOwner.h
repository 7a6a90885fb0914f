#pragma once

namespace engine {
class Transform;
}

namespace game {

/// Anything a camera can attach to: a tower's camera mount or a steerable missile.
class ICameraOwner {
public:
    virtual ~ICameraOwner() = default;
    /// The transform the camera is parented to.
    virtual engine::Transform& ownerTransform() = 0;
};

}  // namespace game
