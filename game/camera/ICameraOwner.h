#pragma once

#include "engine/core/Transform.h"

namespace game {

/// Anything an attachable camera can ride on: a tower's camera mount, a steerable missile.
class ICameraOwner {
public:
    virtual ~ICameraOwner() = default;
    /// Where the camera is parented.
    virtual engine::Transform& ownerTransform() = 0;
};

}  // namespace game
