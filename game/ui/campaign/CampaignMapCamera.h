#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The campaign map's camera and its owner, the transform the map moves to glide between
/// planets (the camera sits on it or under it).
class CampaignMapCamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CampaignMapCamera>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_owner", &CampaignMapCamera::_owner);
    }
    engine::Ref<engine::Transform> _owner;

    /// The camera on this object, looked up on first use.
    engine::Camera* camera() {
        if (!_camera) _camera = gameObject().GetComponent<engine::Camera>();
        return _camera.get();
    }
    engine::Transform* owner() const { return _owner.get(); }

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
