#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"

namespace game {

class CameraShaker;

/// The single camera that renders the interface canvases in camera mode, with the shaker that
/// interface animations play on and the sound source of interface sounds (which keeps playing
/// while the game is paused).
class GUICamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GUICamera>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_audioSourceGui", &GUICamera::_audioSourceGui);
    }
    static inline engine::Ref<GUICamera> instance;

    engine::Ref<engine::AudioSource> _audioSourceGui;  ///< editor-set

    engine::Camera* camera() const { return _camera.get(); }
    CameraShaker* cameraShaker() const { return _cameraShaker.get(); }
    [[nodiscard]] int initialCullingMask() const { return _initialCullingMask; }
    engine::AudioSource* audioSourceGui() const { return _audioSourceGui.get(); }

    void OnCreate() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<CameraShaker> _cameraShaker;
    int _initialCullingMask = -1;
};

}  // namespace game
