#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"

namespace game {

/// Holds chosen Euler angles of the object, in world or local space, after each frame; the
/// axes not chosen follow the object's own rotation.
class KeepRotation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<KeepRotation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_space", &KeepRotation::_space);
        f.Field("rotation", &KeepRotation::rotation);
        f.Field("x", &KeepRotation::x);
        f.Field("y", &KeepRotation::y);
        f.Field("z", &KeepRotation::z);
    }
    engine::Vector3 rotation{0.0f};  ///< degrees: the angles kept
    bool x = true;                   ///< which Euler axes are held at `rotation`
    bool y = true;
    bool z = true;

    engine::Space space() const { return _space; }
    /// Stores the space and captures the object's current rotation in it as `rotation`.
    void SetSpace(engine::Space value);

    void OnAfterFrame() override;

    engine::Space _space = engine::Space::World;  ///< editor-set through `SetSpace` in code
};

/// Writes back, after each frame, the world rotation the object had at creation.
class KeepWorldSpaceRotation : public engine::Behaviour {
public:
    engine::Quaternion rotation = engine::QuaternionIdentity();

    void OnCreate() override { rotation = transform().rotation(); }
    void OnAfterFrame() override { transform().SetRotation(rotation); }
};

/// Keeps the object unrotated in world space.
class KeepZeroWorldSpaceRotation : public engine::Behaviour {
public:
    void OnAfterFrame() override { transform().SetRotation(engine::QuaternionIdentity()); }
};

}  // namespace game
