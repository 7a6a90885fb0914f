#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The interface camera. Members so far: `instance`, `camera` and `initialCullingMask` (the
/// mask at creation, which the build menu restores).
class GUICamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GUICamera>& f) { f.Base<engine::Behaviour>(); }
    static inline engine::Ref<GUICamera> instance;

    engine::Camera* camera() const { return _camera.get(); }
    int initialCullingMask() const { return _initialCullingMask; }

    void OnCreate() override {
        instance = this;
        _camera = gameObject().GetComponent<engine::Camera>();
        if (engine::Camera* c = _camera.get()) _initialCullingMask = c->cullingMask;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    engine::Ref<engine::Camera> _camera;
    int _initialCullingMask = -1;
};

}  // namespace game
