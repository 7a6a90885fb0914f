/*
 * Stateless conversions from an axis to a unit vector and from a world position to top-down screen
 * coordinates.
 */
#include "game/shell/foundation/ConverterHelper.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {
engine::Vector3 ConverterHelper::AxisToVector(Axis3 axis) {
    switch (axis) {
        case Axis3::X:
            return {1.0f, 0.0f, 0.0f};
        case Axis3::Y:
            return {0.0f, 1.0f, 0.0f};
        case Axis3::Z:
            return {0.0f, 0.0f, 1.0f};
    }
    // Reached by flag combinations, which match no case.
    return {0.0f, 0.0f, 0.0f};
}

engine::Vector2 ConverterHelper::WorldToScreenPoint(const engine::Camera& camera,
                                                    const engine::Vector3& position) {
    const engine::Vector3 p = camera.WorldToScreenPoint(position);
    // On a screen 1080 high, a point at y 1000 comes out at 80.
    return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

}  // namespace game
