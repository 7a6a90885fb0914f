#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A place in the world that plays camera shakes. So far only `isPlaying` exists (the pool's
/// recycler reads it); the shakes themselves come with the camera shaking.
class CameraShakeSource : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraShakeSource>& f) { f.Base<engine::Behaviour>(); }
    /// True while at least one shake this source started is still running; never fails.
    [[nodiscard]] bool isPlaying() const { return _runningShakes > 0; }

private:
    int _runningShakes = 0;
};

}  // namespace game
