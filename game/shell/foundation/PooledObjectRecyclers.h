#pragma once

// The recyclers that return a pooled instance by themselves once its effect has ended. Each
// watches one component, set in content or found on its own object at creation, and checks it
// every frame.

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/CameraShakeSource.h"
#include "game/shell/foundation/PooledObject.h"

namespace game {

/// Returns the instance once its particle system, children included, is no longer alive.
class ParticleSystemDisable : public PooledObject {
public:
    static void Describe(engine::Fields<ParticleSystemDisable>& f) {
        f.Base<PooledObject>();
        f.Field("_particleSystem", &ParticleSystemDisable::_particleSystem);
    }
    void OnCreated() override;
    void Recycle() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

/// Returns the instance once its sound source is not playing.
class AudioSourceDisable : public PooledObject {
public:
    static void Describe(engine::Fields<AudioSourceDisable>& f) {
        f.Base<PooledObject>();
        f.Field("_audioSource", &AudioSourceDisable::_audioSource);
    }
    void OnCreated() override;
    void Recycle() override;
    void OnFrame() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
};

/// Returns the instance once it has stood still for longer than its trail's time, so the trail
/// has faded out where the carrier stopped; the trail is cleared when the instance is parked.
class TrailRendererDisable : public PooledObject {
public:
    static void Describe(engine::Fields<TrailRendererDisable>& f) {
        f.Base<PooledObject>();
        f.Field("_trailRenderer", &TrailRendererDisable::_trailRenderer);
    }
    void OnCreated() override;
    void Recycle() override;
    void OnFrame() override;

protected:
    void OnDisableInternal() override;

private:
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Vector3 _previousPosition{0.0f};
    float _fadeOutStartTime = 0.0f;  ///< game-time seconds of the last movement
};

/// Returns the instance once its camera-shake source plays no shake.
class CameraShakeSourceDisable : public PooledObject {
public:
    static void Describe(engine::Fields<CameraShakeSourceDisable>& f) {
        f.Base<PooledObject>();
        f.Field("_cameraShakeSource", &CameraShakeSourceDisable::_cameraShakeSource);
    }
    void OnCreated() override;
    void Recycle() override;
    void OnFrame() override;

private:
    engine::Ref<CameraShakeSource> _cameraShakeSource;
};

/// Returns the instance after `disableTime` seconds of game time. Never chosen by a pool's
/// object type: templates carry it (the ejected shell casings).
class TimedDisable : public PooledObject {
public:
    static void Describe(engine::Fields<TimedDisable>& f) {
        f.Base<PooledObject>();
        f.Field("disableTime", &TimedDisable::disableTime).Min(0.0);
    }
    float disableTime = 1.0f;  ///< seconds of game time
    void Recycle() override;
    void OnFrame() override;

private:
    float _timer = 0.0f;
};

}  // namespace game
