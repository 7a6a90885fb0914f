/*
 * Resets pooled instances for reuse and sends them back to their pool when their effect is over.
 * In the recyclers that watch a component, the creation hook finds it, `Recycle` resets the
 * instance, and the per-frame check calls `Disable` once the effect has ended. `Disable`
 * re-parents and deactivates; the deactivation then parks the instance through `OnDisable` and
 * `OnDisableInternal`. Overrides of `OnCreated`, `Recycle` and `OnDisableInternal` call the base
 * version first, so scale, rigid body and parking are handled in one place.
 */
#include "game/shell/foundation/PooledObject.h"

#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"

namespace game {

void PooledObject::OnCreated() {
    _initialLocalScale = transform().localScale();
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void PooledObject::Recycle() {
    transform().SetLocalScale(_initialLocalScale);
    // The body is optional; left-over velocity would otherwise carry the reused instance away from
    // its new place.
    if (engine::Rigidbody* body = _rigidbody.get()) {
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
}

void PooledObject::Disable() {
    // An instance without a pool is only deactivated and stays under its current parent.
    if (ObjectPool* pool = _parentPool.get())
        transform().SetParent(&pool->transform(), pool->objectType() != ObjectType::InterfaceObject);
    gameObject().SetActive(false);
}

void PooledObject::OnDisable() {
    // The flag is still on when just the component or a parent was switched off; the instance then
    // keeps its place.
    if (!gameObject().activeSelf()) OnDisableInternal();
}

void PooledObject::OnDisableInternal() {
    transform().SetPosition(ObjectPool::DefaultPosition);
}

// ParticleSystemDisable

void ParticleSystemDisable::OnCreated() {
    PooledObject::OnCreated();
    // A component set in content wins over the lookup.
    if (!_particleSystem) _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    // The owner plays the effect when it takes the instance.
    if (engine::ParticleSystem* p = _particleSystem.get()) p->main.playOnAwake = false;
}

// An instance of an inactive template is recycled before its creation hook ran: the watched
// component is then looked up here.

void ParticleSystemDisable::Recycle() {
    PooledObject::Recycle();
    if (!_particleSystem) _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    // A missing component is only logged: the instance is still handed out, but `OnFrame` will
    // never return it.
    if (!_particleSystem)
        engine::Log::Error(
            "ParticleSystemDisable " + gameObject().name + " could not find any particle systems!",
            &gameObject());
}

void ParticleSystemDisable::OnFrame() {
    if (engine::ParticleSystem* p = _particleSystem.get(); p && !p->IsAlive(true)) Disable();
}

// AudioSourceDisable

void AudioSourceDisable::OnCreated() {
    PooledObject::OnCreated();
    if (!_audioSource) _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void AudioSourceDisable::Recycle() {
    PooledObject::Recycle();
    if (!_audioSource) _audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!_audioSource)
        engine::Log::Error("AudioSourceDisable " + gameObject().name + " could not find any audio source!",
                           &gameObject());
}

void AudioSourceDisable::OnFrame() {
    // Not yet started looks the same as finished, so the owner has to start the sound before the
    // first check after the hand-out.
    if (engine::AudioSource* s = _audioSource.get(); s && !s->isPlaying()) Disable();
}

// TrailRendererDisable

void TrailRendererDisable::OnCreated() {
    PooledObject::OnCreated();
    if (!_trailRenderer) _trailRenderer = gameObject().GetComponent<engine::TrailRenderer>();
    // The trail must not destroy an object that the pool still owns and will reuse.
    if (engine::TrailRenderer* t = _trailRenderer.get()) t->autodestruct = false;
}

void TrailRendererDisable::Recycle() {
    PooledObject::Recycle();
    if (!_trailRenderer) _trailRenderer = gameObject().GetComponent<engine::TrailRenderer>();
    if (!_trailRenderer)
        engine::Log::Error(
            "TrailRendererDisable " + gameObject().name + " could not find any trail renderers!",
            &gameObject());
    // Counted from the hand-out: an instance placed where it last stood would otherwise return
    // in its first frame, before its new trail was drawn.
    _fadeOutStartTime = engine::Time::time();
}

void TrailRendererDisable::OnFrame() {
    engine::TrailRenderer* trail = _trailRenderer.get();
    if (!trail) return;
    const engine::Vector3 position = transform().position();
    // The limit is on the squared distance: 1e-10 means a move of less than 0.00001 units since
    // the last frame counts as standing still.
    const bool stoodStill = engine::SqrMagnitude(position - _previousPosition) < 1e-10f;
    // Each movement restarts the clock. With a trail time of 0.5, an instance that last moved at
    // 10.0 s returns in the first still frame after 10.5 s.
    if (!stoodStill) _fadeOutStartTime = engine::Time::time();
    _previousPosition = position;
    if (stoodStill && engine::Time::time() - _fadeOutStartTime > trail->time) Disable();
}

void TrailRendererDisable::OnDisableInternal() {
    // Parking moves the instance, so the trail is cleared afterwards; the other order could leave
    // a streak to the parking position.
    PooledObject::OnDisableInternal();
    if (engine::TrailRenderer* t = _trailRenderer.get()) t->Clear();
}

// CameraShakeSourceDisable

void CameraShakeSourceDisable::OnCreated() {
    PooledObject::OnCreated();
    if (!_cameraShakeSource) _cameraShakeSource = gameObject().GetComponent<CameraShakeSource>();
}

void CameraShakeSourceDisable::Recycle() {
    PooledObject::Recycle();
    if (!_cameraShakeSource) _cameraShakeSource = gameObject().GetComponent<CameraShakeSource>();
    if (!_cameraShakeSource)
        engine::Log::Error(
            "CameraShakeSourceDisable " + gameObject().name + " could not find any camera shake source!",
            &gameObject());
}

void CameraShakeSourceDisable::OnFrame() {
    if (CameraShakeSource* s = _cameraShakeSource.get(); s && !s->isPlaying()) Disable();
}

// TimedDisable

void TimedDisable::Recycle() {
    PooledObject::Recycle();
    // Without this, a reused instance would start with the time of its previous use and return at
    // once.
    _timer = 0.0f;
}

void TimedDisable::OnFrame() {
    _timer += engine::Time::deltaTime();
    if (_timer > disableTime) Disable();
}

}  // namespace game
