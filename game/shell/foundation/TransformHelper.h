#pragma once

#include "engine/math/Types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TransformHelper {
public:
    /// Removes at most one turn each way (below -360 adds 360, then above 360 subtracts 360),
    /// then clamps to min..max.
    static float ClampAngleSimple(float angle, float min, float max);
    /// Maps angles above 180 to negative ones, then clamps to min..max.
    static float ClampAngleAroundZero(float angle, float min, float max);
    /// Clamps into the arc from `min` to `max` through increasing angles, which may cross
    /// 0/360; the result is in 0..360.
    static float ClampAngle1(float angle, float min, float max);
    /// The centre of the bounds of a renderer on the same object; else the world centre of mass
    /// of a rigid body on it; else the position. Children are not consulted.
    static engine::Vector3 GetObjectCenter(const engine::Transform& transform);
    /// Sets the layer of the object and, depth first in child order, of every descendant;
    /// nothing for a missing object.
    static void SetLayerR(engine::GameObject* object, int layer);
};

}  // namespace game
