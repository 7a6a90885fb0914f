#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Zooms its own camera with a two-finger pinch: never wider than the field of view it started
/// with, never below 0.1 (orthographic: a size of at least 0.1).
class PinchZoom : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PinchZoom>& f) {
        f.Base<engine::Behaviour>();
        f.Field("perspectiveZoomSpeed", &PinchZoom::perspectiveZoomSpeed);
        f.Field("orthoZoomSpeed", &PinchZoom::orthoZoomSpeed);
    }
    float perspectiveZoomSpeed = 0.5f;  ///< degrees per pixel of pinch
    float orthoZoomSpeed = 0.5f;        ///< size per pixel of pinch

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _startFov = 60.0f;
};

}  // namespace game
