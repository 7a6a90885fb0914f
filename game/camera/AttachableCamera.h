#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/camera/ICameraOwner.h"

namespace game {

/// A camera that rides on whatever owns it at the moment: the gunner camera on a tower's
/// mount, the missile camera on the missile. Attaching parents the camera to the owner with no
/// local offset and gives it back its initial field of view, which a `DynamicFov` on the same
/// camera keeps current.
class AttachableCamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AttachableCamera>& f) { f.Base<engine::Behaviour>(); }

    /// The camera component on this object, looked up on first use.
    engine::Camera* camera() const;
    /// The vertical field of view attaching restores: the camera's own until a `DynamicFov`
    /// announcement for this camera replaces it.
    float initialFieldOfView();
    /// The current owner; none when detached (or when the owner is gone).
    ICameraOwner* cameraOwner() const;

    /// Parents the camera to `owner` (to nothing for none) at zero local offset and rotation,
    /// keeping the world pose through the reparenting; none therefore leaves the camera at the
    /// world origin with no rotation.
    void Attach(ICameraOwner* owner);
    void Attach(ICameraOwner& owner) { Attach(&owner); }
    /// The camera's field of view back to `initialFieldOfView`.
    void Restart();
    virtual void Activate() { gameObject().SetActive(true); }
    virtual void Deactivate() { gameObject().SetActive(false); }
    /// `Deactivate`, then `Attach(none)`.
    void Detach();
    /// `DynamicFov`'s announcement: taken only for this camera.
    void OnFovChanged(engine::Camera* changed, float fov);

    void OnCreate() override { OnCreated(); }
    void OnDestroy() override;

protected:
    /// The on-creation step: subscribes to the field-of-view announcements.
    virtual void OnCreated();

private:
    mutable engine::Ref<engine::Camera> _camera;
    float _initialFieldOfView = -1.0f;
    engine::Ref<engine::Component> _cameraOwnerComponent;
    ICameraOwner* _cameraOwner = nullptr;
    bool _ownerIsComponent = false;
    engine::ListenerId _fovListener = 0;
    bool _subscribed = false;
};

}  // namespace game
