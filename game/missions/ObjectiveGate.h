#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CameraShakeSource.h"
#include "game/enemies/FadeOutLanded.h"

namespace game {

class PreventEnemiesFromReachingTriggerObjective;

/// A gate that bursts apart once its objective (the box objective that claims it) has failed:
/// its sound plays, its bodies are freed and flung away from a point high above it with a
/// random spin, its landed fade-out starts, its shake source shakes and its effects stop. A gate
/// that no objective claims does nothing.
class ObjectiveGate : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectiveGate>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_cameraShakeSource", &ObjectiveGate::_cameraShakeSource);
        f.Field("_particleSystemsToStop", &ObjectiveGate::_particleSystemsToStop);
        f.Field("_explosionOutbreakYAxisOffsetOnKilled", &ObjectiveGate::_explosionOutbreakYAxisOffsetOnKilled);
        f.Field("_explosionForceOnKilled", &ObjectiveGate::_explosionForceOnKilled);
        f.Field("_torqueScaleOnKilled", &ObjectiveGate::_torqueScaleOnKilled);
    }

    // Editor-set.
    engine::Ref<CameraShakeSource> _cameraShakeSource;  ///< optional
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemsToStop;
    float _explosionOutbreakYAxisOffsetOnKilled = 130.0f;  ///< metres above the gate
    float _explosionForceOnKilled = 50.0f;                 ///< impulse on each body
    float _torqueScaleOnKilled = 0.5f;                     ///< of a random rotation's angles, in degrees

    /// The objective that owns the gate; set by that objective on its creation.
    PreventEnemiesFromReachingTriggerObjective* objective() const { return _objective.get(); }
    void SetObjective(PreventEnemiesFromReachingTriggerObjective* value);
    bool hasBurst() const { return _hasBurst; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Burst();

    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    engine::Ref<FadeOutLanded> _fadeOutLanded;
    engine::Ref<PreventEnemiesFromReachingTriggerObjective> _objective;
    bool _hasBurst = false;
};

}  // namespace game
