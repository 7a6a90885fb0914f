#pragma once

#include "game/camera/AttachableCamera.h"

namespace game {

/// The camera of the gunner view. Members so far: those of `AttachableCamera` (the zoom and
/// the on-shot aggregator come with the cameras).
class GunnerCamera : public AttachableCamera {
public:
    static void Describe(engine::Fields<GunnerCamera>& f) { f.Base<AttachableCamera>(); }
};

}  // namespace game
