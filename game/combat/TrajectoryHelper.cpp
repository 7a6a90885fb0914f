/*
 * Solves the drag-free parabola both ways, the angle for a given speed and the speed for a given
 * angle; the first returns degrees, the second takes radians.
 */
#include "game/combat/TrajectoryHelper.h"

#include <cmath>

#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

namespace game {

std::optional<float> TrajectoryHelper::CalculateAngleToHitTarget(const engine::Vector3& barrelPosition,
                                                                 const engine::Vector3& targetPosition,
                                                                 float shootForce, float projectileMass) {
    engine::Vector3 offset = targetPosition - barrelPosition;
    const float y = offset.y;
    offset.y = 0.0f;
    const float x = engine::Magnitude(offset);
    const float g = std::fabs(engine::Physics::gravity().y);
    const float speed = shootForce / projectileMass;
    const float v2 = speed * speed;
    // With speed 20, g 10, x 20 and y 0 this is 120000, and the angle is atan2(400 - 346.4, 200),
    // about 15 degrees.
    const float disc = v2 * v2 - g * (g * x * x + 2.0f * y * v2);
    // The negated test also catches NaN, as from zero force over zero mass.
    if (!(disc >= 0.0f)) return std::nullopt;
    return std::atan2(v2 - std::sqrt(disc), g * x) * 57.29578f;
}

float TrajectoryHelper::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    // At 45 degrees, distance 40, no offset and gravity 10, this gives 20.
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

}  // namespace game
