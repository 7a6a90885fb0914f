/*
 * Simulates particle systems on the CPU and keeps a per-world list of the ones to advance.
 * Enabling a system registers it with the service, which calls `Advance` on it at each frame
 * begin; disabling or destroying it takes it out again. `PlaySelf` and `StopSelf` only set the
 * state flags, delay and cycle counters that `Advance` then reads to age particles and emit new
 * ones. The service and each system point at each other through `_service` and `_serviceSlot`, so
 * both sides have to be updated together.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace engine {

/// Advances the world's active particle systems at the start of every frame, with that
/// frame's game time. Systems enter the list when their object becomes active and leave it
/// when it is deactivated or destroyed.
class ParticleSystemService : public WorldService {
public:
    // Creates the service on first use. The raw pointer stays valid after the move because only
    // ownership passes to the world.
    static ParticleSystemService& Of(World& world) {
        if (auto* s = world.GetService<ParticleSystemService>()) return *s;
        auto owned = std::make_unique<ParticleSystemService>();
        ParticleSystemService* s = owned.get();
        s->_world = &world;
        world.AddService(std::move(owned));
        return *s;
    }
    // Clears the back pointers of systems that outlive the service, so that their destructors do
    // not call `Remove` on a destroyed object.
    ~ParticleSystemService() override {
        for (ParticleSystem* p : _systems)
            if (p) {
                p->_service = nullptr;
                p->_serviceSlot = -1;
            }
    }
    void Add(ParticleSystem& p) {
        if (p._service == this) return;
        p._service = this;
        p._serviceSlot = static_cast<int>(_systems.size());
        _systems.push_back(&p);
        ++_count;
    }
    // The stored slot makes removal a direct index instead of a search. During a pass the entry is
    // only nulled: compacting then would shift later systems under the loop index and one could
    // miss its frame.
    void Remove(ParticleSystem& p) {
        if (p._service != this) return;
        _systems[static_cast<size_t>(p._serviceSlot)] = nullptr;
        p._service = nullptr;
        p._serviceSlot = -1;
        --_count;
        if (!_advancing) Compact();
    }
    const std::vector<ParticleSystem*>& systems() const { return _systems; }
    void OnFrameBegin() override {
        const float dt = _world->clock().deltaTime;
        _advancing = true;
        // The size is taken once, so a system added during the pass first advances next frame.
        // Indexing, unlike iterators, survives the list growing meanwhile.
        const size_t n = _systems.size();
        for (size_t i = 0; i < n; ++i)
            if (ParticleSystem* p = _systems[i]) p->Advance(dt);
        _advancing = false;
        // The sizes differ only if a removal during the pass left null entries.
        if (_count != _systems.size()) Compact();
    }

private:
    // Closes the gaps in place and keeps the order. `out` never passes the read position, and each
    // moved system gets its new slot, which `Remove` relies on.
    void Compact() {
        size_t out = 0;
        for (ParticleSystem* p : _systems)
            if (p) {
                p->_serviceSlot = static_cast<int>(out);
                _systems[out++] = p;
            }
        _systems.resize(out);
    }
    std::vector<ParticleSystem*> _systems;  // nulled on removal, compacted after a pass
    // Registered systems, not counting nulled entries.
    size_t _count = 0;
    bool _advancing = false;
    World* _world = nullptr;
};

const std::vector<ParticleSystem*>& ParticleSystem::Active(World& world) {
    return ParticleSystemService::Of(world).systems();
}

ParticleSystem::~ParticleSystem() {
    if (_service) _service->Remove(*this);
}

template <typename Fn>
void ParticleSystem::ForEachInTree(Fn&& fn) {
    // Depth first over the object and its descendants, without gathering them in a list.
    struct Walk {
        static void Visit(Transform& t, Fn& f) {
            for (const auto& c : t.gameObject().components())
                if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) f(*p);
            for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), f);
        }
    };
    // Starts at this object, so the system itself is visited too, along with any others on the
    // same object.
    Walk::Visit(transform(), fn);
}

void ParticleSystem::OnCreate() {
    _particles.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    Track(true);
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    Track(false);
}

void ParticleSystem::Track(bool value) {
    if (value) {
        // Without a current world the system is not registered, and so does not advance. Removal
        // goes through `_service` instead, so it does not depend on which world is current.
        if (World::HasCurrent()) ParticleSystemService::Of(World::Current()).Add(*this);
    } else if (_service) {
        _service->Remove(*this);
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlaySelf();
    ForEachInTree([](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    if (!withChildren) {
        _paused = true;
        return;
    }
    ForEachInTree([](ParticleSystem& p) { p._paused = true; });
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
    // A negative count becomes 0 and empties the list. `in` must not point into this system's own
    // particles, since `assign` replaces them.
    const int n = std::clamp(count, 0, std::max(main.maxParticles, 0));
    _particles.assign(in, in + n);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    if (!withChildren) return StopSelf(stopBehavior);
    ForEachInTree([stopBehavior](ParticleSystem& p) { p.StopSelf(stopBehavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) return _particles.clear();
    ForEachInTree([](ParticleSystem& p) { p._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& p) { return p._playing || !p._particles.empty(); };
    if (!withChildren) return alive(*this);
    bool any = false;
    // The cast is needed because `ForEachInTree` is not const; the callback only reads.
    const_cast<ParticleSystem*>(this)->ForEachInTree([&](ParticleSystem& p) { any = any || alive(p); });
    return any;
}

int ParticleSystem::GetParticles(Particle* out, int capacity) const {
    const int n = std::min(capacity, particleCount());
    if (n > 0) std::copy_n(_particles.begin(), n, out);
    return std::max(n, 0);
}

void ParticleSystem::PlaySelf() {
    // A system on an inactive object does not play (as it could not advance).
    if (!gameObject().activeInHierarchy()) return;
    // Resuming keeps the cycle time, delay and particles. A paused system that was neither playing
    // nor had particles falls through and starts a new cycle.
    if (_paused) {
        _paused = false;
        if (_playing || !_particles.empty()) return;
    }
    // Playing again while emitting or waiting out the delay changes nothing, so repeated calls do
    // not restart the cycle.
    if (_playing && (_emitting || _delayLeft > 0.0f)) return;
    // A new cycle, also for a system whose last cycle ended while its particles still live.
    _cycleTime = 0.0f;
    _emissionCarry = 0.0f;
    _delayLeft = main.startDelay;
    _playing = true;
    _emitting = _delayLeft <= 0.0f;
    if (_emitting) {
        // Bursts at the very start of a cycle go out with the first frame's emission.
        for (const ParticleSystemBurst& b : emission.bursts)
            if (emission.enabled && b.time <= 0.0f) Emit(b.count);
    }
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    _paused = false;
    _playing = false;
    _emitting = false;
    _delayLeft = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    Particle p;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform* custom = main.simulationSpace == ParticleSystemSimulationSpace::Custom
                                  ? main.customSimulationSpace.get()
                                  : nullptr;
    // These defaults serve Local space, and Custom without a transform: the particle starts at the
    // origin and moves along +Z in the object's own space.
    Vector3 forward(0.0f, 0.0f, 1.0f);
    if (world) {
        p.position = transform().position();
        forward = transform().forward();
    } else if (custom) {
        p.position = custom->InverseTransformPoint(transform().position());
        forward = custom->InverseTransformDirection(transform().forward());
    }
    p.velocity = forward * main.startSpeed;
    p.startLifetime = main.startLifetime;
    p.remainingLifetime = main.startLifetime;
    p.startColor = main.startColor;
    p.startSize = main.startSizeMode == ParticleSystemCurveMode::TwoConstants
                      ? Random::Range(main.startSize, main.startSizeMax)
                      : main.startSize;
    _particles.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.0f || _paused) return;
    // Age and move the live particles; the dead are swapped out (order is not kept).
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            // Index `i` is not advanced, because the particle moved in from the back has yet to be
            // aged.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.position += p.velocity * dt;
        ++i;
    }
    // Particles are aged before this check, so those left after `Stop` live out their time. It
    // also means particles emitted below do not move until the next frame.
    if (!_playing) return;
    float left = dt;
    if (_delayLeft > 0.0f) {
        _delayLeft -= left;
        if (_delayLeft > 0.0f) return;
        // The part of the frame past the delay goes to emission: with 0.1 s of delay left and a
        // `dt` of 0.25, `left` becomes 0.15.
        left = -_delayLeft;
        _delayLeft = 0.0f;
        _emitting = true;
        for (const ParticleSystemBurst& b : emission.bursts)
            if (emission.enabled && b.time <= 0.0f) Emit(b.count);
    }
    // One pass per cycle touched by this frame. With a duration of 5, a cycle time of 4.75 and 0.5
    // s left, the first pass takes 0.25 to finish the cycle and the second spends 0.25 in the
    // next.
    while (_emitting && left > 0.0f) {
        // The lower bound keeps a looping system from wrapping endlessly without using up any
        // time.
        const float duration = std::max(main.duration, 0.05f);
        const float step = std::min(left, duration - _cycleTime);
        const float from = _cycleTime;
        _cycleTime += step;
        left -= step;
        if (emission.enabled) {
            // The carry makes the rate hold across frames: at 10 per second and steps of 0.25 s,
            // the first step gives 2.5, emits 2 and keeps 0.5; the next reaches 3.0 and emits 3.
            _emissionCarry += emission.rateOverTime * step;
            const int whole = static_cast<int>(std::floor(_emissionCarry));
            _emissionCarry -= static_cast<float>(whole);
            Emit(whole);
            for (const ParticleSystemBurst& b : emission.bursts)
                if (b.time > from && b.time <= _cycleTime) Emit(b.count);
        }
        if (_cycleTime < duration) break;
        if (main.loop) {
            _cycleTime = 0.0f;
            for (const ParticleSystemBurst& b : emission.bursts)
                if (emission.enabled && b.time <= 0.0f) Emit(b.count);
        } else {
            _emitting = false;
        }
    }
    // A finished system counts as playing until its last particle dies. One still in its start
    // delay has returned earlier and is not ended here.
    if (!_emitting && _particles.empty()) _playing = false;
}

float Particle::GetCurrentSize(const ParticleSystem& system) const {
    const ParticleSystemSizeOverLifetimeModule& module = system.sizeOverLifetime;
    // The lifetime check also guards the division below.
    if (!module.enabled || module.size.keys.empty() || startLifetime <= 0.0f) return startSize;
    // With a start lifetime of 4 and 3 s remaining, the age is 0.25.
    const float age = 1.0f - remainingLifetime / startLifetime;
    return startSize * module.size.Evaluate(age);
}

}  // namespace engine

namespace engine {

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    const ParticleSystemColorOverLifetimeModule& module = system.colorOverLifetime;
    if (!module.enabled || startLifetime <= 0.0f) return startColor;
    // Clamped because `SetParticles` accepts particles whose remaining lifetime exceeds their
    // start lifetime, which would give a negative age.
    const float age = std::clamp(1.0f - remainingLifetime / startLifetime, 0.0f, 1.0f);
    const Color k = module.color.Evaluate(age);
    return {startColor.r * k.r, startColor.g * k.g, startColor.b * k.b, startColor.a * k.a};
}

}  // namespace engine
