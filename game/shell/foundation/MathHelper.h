#pragma once

#include "engine/math/Types.h"
#include "game/shell/foundation/Axis3.h"

namespace engine {
class Transform;
}

namespace game {

class MathHelper {
public:
    /// The game's float comparison: |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest normal
    /// float). Its floor is higher than the engine's (which is 8 denormals), so a difference
    /// that only a denormal can hold counts as none.
    static bool Approximately(float a, float b);

    /// The closest points of two infinite lines. Both outputs start as the zero vector; for
    /// parallel lines (a e - b^2 approximately 0, see `Approximately`) the result is false and
    /// they stay zero.
    static bool ClosestPointsOnTwoLines(const engine::Vector3& linePoint1,
                                        const engine::Vector3& lineDirection1,
                                        const engine::Vector3& linePoint2,
                                        const engine::Vector3& lineDirection2, engine::Vector3& closestPoint1,
                                        engine::Vector3& closestPoint2);

    /// A uniformly random angle in 0..360 degrees (both ends included) about the world right,
    /// up or forward axis. Any other value (a combination too) throws `ArgumentOutOfRangeError`
    /// on "axis".
    static engine::Quaternion RandomRotationAlongAxis(Axis3 axis);
    /// A random angle in 0..360 about `axis`; a zero axis gives the identity.
    static engine::Quaternion RandomRotationAlongAxis(const engine::Vector3& axis);
    /// About the transform's own right, up or forward, composed with its world rotation.
    static engine::Quaternion RandomRotationAlongAxisRelative(const engine::Transform& transform, Axis3 axis);
    /// (A random rotation about `axis`) * `rotation`.
    static engine::Quaternion RandomRotationAlongAxisRelative(const engine::Quaternion& rotation,
                                                              const engine::Vector3& axis);

    /// normalize(direction * distance + insideUnitSphere * radius): the direction of a shot aimed
    /// at a point `distance` away, scattered inside a sphere of `radius` there.
    static engine::Vector3 DirectionInaccuracyCircular(const engine::Vector3& direction, float distance,
                                                       float radius);
    /// As above, with the random point's y replaced by a uniform value in yFrom..yTo.
    static engine::Vector3 DirectionInaccuracyCircular(const engine::Vector3& direction, float distance,
                                                       float radius, float yFrom, float yTo);
};

}  // namespace game
