/*
 * Watches one objective and blows the gate apart when it fails. The objective hands itself over
 * through SetObjective, creation caches the components, and OnFrame polls the status until it
 * reads Failure. It then disables the behaviour and calls Burst, which acts a single time.
 */
#include "game/missions/ObjectiveGate.h"

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "game/missions/PreventEnemiesFromReachingTriggerObjective.h"

namespace game {

void ObjectiveGate::SetObjective(PreventEnemiesFromReachingTriggerObjective* value) {
    _objective = value;
}

void ObjectiveGate::OnCreate() {
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
    // Emptied before the refill, so a repeated call can't list a body twice.
    _rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        _rigidbodies.emplace_back(body);
    _fadeOutLanded = gameObject().GetComponent<FadeOutLanded>();
}

void ObjectiveGate::OnFrame() {
    const PreventEnemiesFromReachingTriggerObjective* owner = _objective.get();
    if (!owner || owner->status() != ObjectiveStatus::Failure) return;
    SetEnabled(false);
    Burst();
}

void ObjectiveGate::Burst() {
    if (_hasBurst) return;
    _hasBurst = true;
    if (engine::AudioSource* sound = _audioSource.get(); sound && sound->clip) sound->Play();
    const engine::Vector3 outbreak = transform().position() + engine::Vector3(0.0f, _explosionOutbreakYAxisOffsetOnKilled, 0.0f);
    for (const engine::Ref<engine::Rigidbody>& ref : _rigidbodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        // Must precede the impulses, because a kinematic body doesn't respond to forces.
        body->SetIsKinematic(false);
        // Normalizing gives each body the same push at whatever distance. With the default offset
        // of 130, a body 10 beside the gate and 5 above it gets (10, -125) / 125.4, so the impulse
        // drives it almost straight down.
        const engine::Vector3 away = engine::Normalize(body->transform().position() - outbreak);
        body->AddForce(away * _explosionForceOnKilled, engine::ForceMode::Impulse);
        body->AddTorque(engine::EulerAngles(engine::Random::rotation()) * _torqueScaleOnKilled,
                        engine::ForceMode::Impulse);
    }
    if (FadeOutLanded* fade = _fadeOutLanded.get()) fade->StartFading();
    if (CameraShakeSource* shake = _cameraShakeSource.get()) shake->Shake();
    for (const engine::Ref<engine::ParticleSystem>& ref : _particleSystemsToStop)
        if (engine::ParticleSystem* effect = ref.get()) effect->Stop(true);
}

}  // namespace game
