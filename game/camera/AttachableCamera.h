#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The base of the gunner camera and of the steerable missile's camera. Members so far:
/// `camera` (attaching, activating and the owner come with the cameras).
class AttachableCamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AttachableCamera>& f) { f.Base<engine::Behaviour>(); }
    /// The camera component on this object.
    engine::Camera* camera() const { return gameObject().GetComponent<engine::Camera>(); }
};

}  // namespace game
