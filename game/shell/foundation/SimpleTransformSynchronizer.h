#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"

namespace game {

/// Puts this object where another one is, every physics step.
class SimpleTransformSynchronizer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SimpleTransformSynchronizer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("other", &SimpleTransformSynchronizer::other);
        f.Field("synchronizePosition", &SimpleTransformSynchronizer::synchronizePosition);
        f.Field("synchronizeRotation", &SimpleTransformSynchronizer::synchronizeRotation);
    }
    engine::Ref<engine::Transform> other;  ///< the object copied from; none leaves this one idle
    bool synchronizePosition = true;
    bool synchronizeRotation = true;

    void OnPhysicsStep() override;
};

}  // namespace game
