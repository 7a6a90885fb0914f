#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "game/camera/ICameraOwner.h"

namespace game {

/// The base of the gunner camera and of the steerable missile's camera. Members so far:
/// `camera`, `cameraOwner`, `Attach`, `Detach`, `Activate` and `Deactivate` (the field of view
/// restored on attaching comes with the cameras).
class AttachableCamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AttachableCamera>& f) { f.Base<engine::Behaviour>(); }
    /// The camera component on this object.
    engine::Camera* camera() const { return gameObject().GetComponent<engine::Camera>(); }
    /// What the camera is attached to; none when detached.
    ICameraOwner* cameraOwner() const { return _cameraOwner.get(); }

    virtual void Activate() { gameObject().SetActive(true); }
    virtual void Deactivate() { gameObject().SetActive(false); }
    /// Parents the camera to the owner's transform with zero local position and rotation.
    void Attach(ICameraOwner& owner) {
        _cameraOwner = &owner;
        transform().SetParent(&owner.ownerTransform(), false);
        transform().SetLocalPosition(engine::Vector3(0.0f));
        transform().SetLocalRotation(engine::QuaternionIdentity());
    }
    /// Deactivates the camera and forgets its owner.
    void Detach() {
        Deactivate();
        _cameraOwner = nullptr;
    }

private:
    engine::Ref<ICameraOwner> _cameraOwner;
};

}  // namespace game
