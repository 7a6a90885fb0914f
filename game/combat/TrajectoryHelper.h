#pragma once

#include <optional>

#include "engine/math/Types.h"

namespace game {

/// Ballistics of shells under gravity (|gravity.y| of the physics settings).
class TrajectoryHelper {
public:
    /// The lower of the two launch angles, in degrees, that carry a shell of launch speed
    /// `shootForce` / `projectileMass` from `barrelPosition` to `targetPosition`; none out of reach.
    static std::optional<float> CalculateAngleToHitTarget(const engine::Vector3& barrelPosition,
                                                          const engine::Vector3& targetPosition, float shootForce,
                                                          float projectileMass);
    /// The launch speed that carries a shell `distance` away at `angle` radians, `yOffset` being
    /// the launch point's height above the target (positive when shooting downwards); not a number
    /// when no speed reaches it.
    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
};

}  // namespace game
