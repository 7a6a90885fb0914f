/*
 * Pins the chosen Euler axes after each frame: the current angles are read, those axes overwritten
 * with `rotation`, and all three written back in the same space, so the others keep their value.
 */
#include "game/shell/foundation/KeepRotation.h"

namespace game {

void KeepRotation::SetSpace(engine::Space value) {
    // Assigned before the capture below, which picks world or local angles by it.
    _space = value;
    rotation = _space == engine::Space::World ? transform().eulerAngles() : transform().localEulerAngles();
}

void KeepRotation::OnAfterFrame() {
    const bool world = _space == engine::Space::World;
    engine::Vector3 angles = world ? transform().eulerAngles() : transform().localEulerAngles();
    if (x) angles.x = rotation.x;
    if (y) angles.y = rotation.y;
    if (z) angles.z = rotation.z;
    if (world)
        transform().SetEulerAngles(angles);
    else
        transform().SetLocalEulerAngles(angles);
}

}  // namespace game
