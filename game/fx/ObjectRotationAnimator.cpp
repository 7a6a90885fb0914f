#include "game/fx/ObjectRotationAnimator.h"

#include "engine/time/Time.h"

namespace game {

void ObjectRotationAnimator::OnAfterFrame() {
    const float degrees = speed * engine::Time::deltaTime();
    if (degrees == 0.0f) return;
    if (targets.empty()) {
        transform().Rotate(axis, degrees, engine::Space::Self);
        return;
    }
    for (const auto& t : targets)
        if (engine::Transform* target = t.get()) target->Rotate(axis, degrees, engine::Space::Self);
}

}  // namespace game
