#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Puts this object where another one is, every physics step.
class SimpleTransformSynchronizer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> other;  ///< the object copied from; none leaves this one idle
    bool synchronizePosition = true;
    bool synchronizeRotation = true;

    void OnPhysicsStep() override;
};

}  // namespace game
