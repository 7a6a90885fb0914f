#pragma once

#include "engine/math/Types.h"
#include "game/shell/foundation/Axis3.h"

namespace engine {
class Camera;
}

namespace game {

class ConverterHelper {
public:
    /// X, Y and Z give right, up and forward; any other value (a combination) the zero vector.
    static engine::Vector3 AxisToVector(Axis3 axis);
    /// The camera's screen point of `position` in pixels, depth dropped, with y measured from
    /// the top of the screen (screen height - y).
    static engine::Vector2 WorldToScreenPoint(const engine::Camera& camera, const engine::Vector3& position);
};

}  // namespace game
