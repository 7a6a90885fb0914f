#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"

namespace game {

/// Keeps this object at the offset from another object that it had when the other one was
/// assigned. Enables itself whenever it is given an object to follow and disables itself when
/// given none.
class RelativeTransformSynchronizerBase : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RelativeTransformSynchronizerBase>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_other", &RelativeTransformSynchronizerBase::_other);
        f.Field("synchronizePosition", &RelativeTransformSynchronizerBase::synchronizePosition);
        f.Field("synchronizeRotation", &RelativeTransformSynchronizerBase::synchronizeRotation);
    }
    bool synchronizePosition = true;
    bool synchronizeRotation = true;

    engine::Transform* other() const { return _other.get(); }
    /// Stores the transform and captures the offset from it (`RefreshLocalOffset`).
    void SetOther(engine::Transform* value);

    /// With no transform: disables the component. Otherwise stores this object's position in
    /// the other's local frame and its rotation relative to the other's, and enables it.
    void RefreshLocalOffset(engine::Transform* other);
    /// Puts this object back at the captured offset from the followed one.
    void InternalUpdate();

    void OnCreate() override;

protected:
    engine::Ref<engine::Transform> _other;  ///< editor-set: the object followed

private:
    engine::Vector3 _synchronizeLocalPosition{0.0f};
    engine::Quaternion _synchronizeLocalRotation = engine::QuaternionIdentity();
};

/// Follows after each frame.
class RelativeTransformSynchronizer : public RelativeTransformSynchronizerBase {
public:
    static void Describe(engine::Fields<RelativeTransformSynchronizer>& f) {
        f.Base<RelativeTransformSynchronizerBase>();
    }
    void OnAfterFrame() override { InternalUpdate(); }
};

/// Follows at once when enabled and then right after every physics step, for as long as it is
/// enabled (a projectile stuck into what it hit).
class RelativeTransformSynchronizerFixed : public RelativeTransformSynchronizerBase {
public:
    static void Describe(engine::Fields<RelativeTransformSynchronizerFixed>& f) {
        f.Base<RelativeTransformSynchronizerBase>();
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FollowPhysicsSteps();
    engine::Coroutine _routine;
};

}  // namespace game
