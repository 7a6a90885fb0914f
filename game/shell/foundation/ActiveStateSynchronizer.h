#pragma once

#include "engine/serialize/Fields.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace game {

/// Switches another object on while this object's renderer is seen by a camera, and off when
/// it is not (or this component is disabled). A change asked for before a target is assigned
/// is remembered and applied to the target when it comes.
class ActiveStateSynchronizer : public engine::Behaviour {
public:
    enum class PostInitAction : uint8_t { None = 0, Activate = 1, Deactivate = 2 };

    static void Describe(engine::Fields<ActiveStateSynchronizer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_target", &ActiveStateSynchronizer::_target);
    }

    /// The renderer on this object, looked up on first use and then kept.
    engine::Renderer* renderer();
    engine::Component* target() const { return _target.get(); }
    /// Stores the target and applies a pending change to it.
    void SetTarget(engine::Component* value);
    /// Sets the target's object active or inactive; without a target, remembers the change.
    void SetTargetActive(bool value);
    PostInitAction postInitAction() const { return _postInitAction; }

    void OnEnable() override;
    void OnDisable() override { SetTargetActive(false); }
    void OnBecameVisible() override { SetTargetActive(true); }
    void OnBecameInvisible() override { SetTargetActive(false); }

    engine::Ref<engine::Component> _target;  ///< editor-set

private:
    engine::Ref<engine::Renderer> _renderer;
    PostInitAction _postInitAction = PostInitAction::None;
};

}  // namespace game
