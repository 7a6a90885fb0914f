#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A wave's short cut scene. Members so far: `targetTransform`, the pose the navigation camera
/// jumps to (the wave sets it before each play); playing comes with the cameras.
class CinematicSequence : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CinematicSequence>& f) {
        f.Base<engine::Behaviour>();
        f.Field("targetTransform", &CinematicSequence::targetTransform);
    }
    engine::Ref<engine::Transform> targetTransform;
};

}  // namespace game
