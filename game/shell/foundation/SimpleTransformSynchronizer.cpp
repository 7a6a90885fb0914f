/*
 * Copies position and rotation outright, with no offset kept, each under its own flag.
 */
#include "game/shell/foundation/SimpleTransformSynchronizer.h"

namespace game {

void SimpleTransformSynchronizer::OnPhysicsStep() {
    engine::Transform* source = other.get();
    if (!source) return;
    if (synchronizePosition) transform().SetPosition(source->position());
    if (synchronizeRotation) transform().SetRotation(source->rotation());
}

}  // namespace game
