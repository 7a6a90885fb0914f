#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace game {

class Uber;

/// Zooms its camera by dividing the unzoomed vertical field of view by `zoomMultiplier`. Every
/// change takes `duration` of game time, whatever its size, and the post effect's vignette
/// deepens as the view narrows: (unzoomed / current field of view)^1.7 times its own power.
class CameraZoom : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraZoom>& f) {
        f.Base<engine::Behaviour>();
        f.Field("zoomMultiplier", &CameraZoom::zoomMultiplier);
        f.Field("duration", &CameraZoom::duration);
    }

    // Editor-set.
    float zoomMultiplier = 1.0f;  ///< requested; one without a finite quotient keeps the target
    float duration = 0.2f;        ///< game seconds of each change; 0 or less lands at once

    /// Unzoomed at once: multiplier 1, the default field of view and vignette.
    virtual void ForceReset();
    /// `DynamicFov`'s announcement: for this camera, a new default and a reset.
    void OnFovChanged(engine::Camera* changed, float fov);

    [[nodiscard]] float defaultFOV() const { return _defaultFOV; }
    [[nodiscard]] float targetFOV() const { return _targetFOV; }
    [[nodiscard]] float speed() const { return _speed; }

    void OnCreate() override { OnCreated(); }
    void OnFrame() override;
    void OnDestroy() override;

protected:
    /// The on-creation step: the camera, its post effect and their defaults; the subscription.
    virtual void OnCreated();

private:
    void SetVignette(float fov);

    engine::Ref<engine::Camera> _camera;
    float _defaultFOV = 60.0f;
    float _zoomMultiplier = 1.0f;
    float _targetFOV = 60.0f;
    float _speed = 0.0f;
    engine::Ref<Uber> _uber;
    float _defaultUberVignettePower = 1.0f;
    engine::ListenerId _fovListener = 0;
    bool _subscribed = false;
};

}  // namespace game
