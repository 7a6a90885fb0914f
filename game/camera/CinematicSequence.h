#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A wave's short cut scene. Members so far: `targetTransform`, the pose the navigation camera
/// jumps to (the wave sets it before each play), and `Play`, which shows that pose for
/// `_duration` seconds of game time (the fades, letterbox and interface hiding come with the
/// cameras' cut scenes).
class CinematicSequence : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CinematicSequence>& f) {
        f.Base<engine::Behaviour>();
        f.Field("targetTransform", &CinematicSequence::targetTransform);
        f.Field("_duration", &CinematicSequence::_duration).Min(0.0);
    }
    engine::Ref<engine::Transform> targetTransform;
    float _duration = 4.0f;  ///< game seconds the shot is held

    /// The cut scene; the caller waits for it.
    engine::Routine Play();
};

}  // namespace game
