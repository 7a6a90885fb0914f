#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The strategic camera's touch panner; disabling it stops panning. Members so far: `instance`
/// (panning comes with the cameras).
class TouchPanCameraScript : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TouchPanCameraScript>& f) { f.Base<engine::Behaviour>(); }
    static inline engine::Ref<TouchPanCameraScript> instance;
    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace game
