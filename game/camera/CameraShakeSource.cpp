/*
 * Starts shakes on a shaker and keeps a pooled record of each, so that their strength can follow
 * distance and speed. `Shake` plays, records and rescales at once; a coroutine started on enable
 * and stopped on disable repeats the rescale after physics steps. That same pass hands the records
 * of ended shakes back to the pool. The shake is shared with the caller, so it may be stopped from
 * outside between two passes.
 */
#include "game/camera/CameraShakeSource.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraShaker.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "game/shell/foundation/Wait.h"

namespace game {

void CameraShakeSource::CameraShakeInstance::Reinitialize(CameraShaker* shaker,
                                                          std::shared_ptr<CameraShake> shake) {
    cameraShaker = shaker;
    cameraShake = std::move(shake);
    // Keeps the starting strength as a fixed base, so that repeated rescaling multiplies from it
    // instead of compounding its own earlier results.
    _initialMultiplier = cameraShake ? cameraShake->multiplier() : 1.0f;
}

void CameraShakeSource::CameraShakeInstance::Restart() {
    cameraShaker = nullptr;
    cameraShake.reset();
}

void CameraShakeSource::OnCreate() {
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    _navigationAgentStepper = gameObject().GetComponent<NavigationAgentStepper>();
    _cameraShakeInstancesPool =
        std::make_unique<ObjectPooling::ObjectPool<CameraShakeInstance>>(PooledAmount);
    _cameraShakeInstances.reserve(PooledAmount);
}

void CameraShakeSource::OnEnable() {
    // Ends a routine that is still held, since two of them would rescale twice per physics step.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(RescaleAfterPhysicsSteps());
    if (_shakeWhenEnabled) Shake();
}

void CameraShakeSource::OnDisable() {
    StopCoroutine(_routine);
    _routine = {};
    const CameraShakeConfiguration* config = _configuration.get();
    // Only looping shakes are stopped, because a single run ends by its duration. The records stay
    // in the list until a later `Rescale` collects them.
    if (config && config->loop())
        for (CameraShakeInstance* record : _cameraShakeInstances)
            if (record->cameraShake) record->cameraShake->Stop();
}

bool CameraShakeSource::isPlaying() const {
    for (const CameraShakeInstance* record : _cameraShakeInstances)
        if (record->cameraShake && record->cameraShake->isPlaying()) return true;
    return false;
}

std::shared_ptr<CameraShake> CameraShakeSource::Shake() {
    return Shake(CameraShaker::globalShakerInstance.get());
}

std::shared_ptr<CameraShake> CameraShakeSource::Shake(CameraShaker* cameraShaker) {
    if (!cameraShaker) return nullptr;
    CameraShakeConfiguration* config = _configuration.get();
    if (!config) {
        engine::Log::Error("Configuration is null.", &gameObject());
        return nullptr;
    }
    // Shakes can be asked for before the source was first created (a template's source).
    if (!_cameraShakeInstancesPool)
        _cameraShakeInstancesPool =
            std::make_unique<ObjectPooling::ObjectPool<CameraShakeInstance>>(PooledAmount);
    std::shared_ptr<CameraShake> shake = cameraShaker->Play(config);
    CameraShakeInstance* record = _cameraShakeInstancesPool->Pop();
    record->Reinitialize(cameraShaker, shake);
    _cameraShakeInstances.push_back(record);
    // Applies distance and speed before the caller gets the shake, so it does not start at full
    // strength and wait for the next physics step to weaken.
    Rescale();
    return shake;
}

engine::Routine CameraShakeSource::RescaleAfterPhysicsSteps() {
    for (;;) {
        co_await Wait::ForPhysicsStep;
        Rescale();
    }
}

void CameraShakeSource::Rescale() {
    for (size_t i = 0; i < _cameraShakeInstances.size();) {
        CameraShakeInstance* record = _cameraShakeInstances[i];
        CameraShake* shake = record->cameraShake.get();
        if (!shake || !shake->isPlaying()) {
            // Erasing moves the next record into slot `i`, so the index advances only past records
            // that stay.
            _cameraShakeInstances.erase(_cameraShakeInstances.begin() + static_cast<std::ptrdiff_t>(i));
            record->objectPool->Push(record);
            continue;
        }
        ++i;
        // With neither mode on, the multiplier is left alone, and a value set by the holder of the
        // shake survives.
        if (!_distanceBased && !_velocityBased) continue;
        float f = 1.0f;
        if (_distanceBased) {
            // A shaker that is gone steps its shakes no more: leave the strength alone.
            const CameraShaker* shaker = record->cameraShaker.get();
            if (!shaker) continue;
            const float distance = glm::length(shaker->transform().position() - transform().position());
            // Falls linearly: a distance of 25 with a maximum of 100 gives 0.75, and 100 or more
            // gives 0.
            f = 1.0f - engine::Mathf::Clamp01(distance / _distanceMaxValue);
        }
        if (_velocityBased) {
            // The stepper takes precedence over the rigid body; with neither present the factor
            // stays as the distance left it.
            if (const NavigationAgentStepper* stepper = _navigationAgentStepper.get()) {
                // An agent configured to stand still never shakes (rather than 0 / 0).
                const float initialSpeed = stepper->initialSpeed();
                f *= initialSpeed > 0.0f ? engine::Mathf::Clamp01(stepper->velocityMagnitude() / initialSpeed)
                                         : 0.0f;
            } else if (const engine::Rigidbody* body = _rigidbody.get())
                f *= engine::Mathf::Clamp01(glm::length(body->velocity()) / _velocityMaxValue);
        }
        // Both factors scale the base: 0.75 for distance and 0.5 for speed on a base of 1 give
        // 0.375.
        shake->SetMultiplier(f * record->_initialMultiplier);
    }
}

}  // namespace game
