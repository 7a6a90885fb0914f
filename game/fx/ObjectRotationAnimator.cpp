/*
 * Turns transforms by speed times frame time, so the pace does not depend on the frame rate.
 */
#include "game/fx/ObjectRotationAnimator.h"

#include "engine/time/Time.h"
#include "game/shell/foundation/ConverterHelper.h"

namespace game {

void ObjectRotationAnimator::OnAfterFrame() {
    const float degrees = speed * engine::Time::deltaTime();
    const engine::Vector3 axisVector = ConverterHelper::AxisToVector(axis);
    if (degrees == 0.0f || axisVector == engine::Vector3(0.0f)) return;
    if (targets.empty()) {
        transform().Rotate(axisVector, degrees, engine::Space::Self);
        return;
    }
    // References that no longer resolve are skipped; with a non-empty list the object's own
    // transform is not turned.
    for (const auto& t : targets)
        if (engine::Transform* target = t.get()) target->Rotate(axisVector, degrees, engine::Space::Self);
}

}  // namespace game
